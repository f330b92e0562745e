#pragma once
// Starts the ad service once per run and, when it is ready, has the scene's offers load. Shared by
// AdsInitializerTwo and the older AdsInitializer, which differ in the offers they load.

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "game/frontend/ad_service.h"

namespace iw {

class AdsInitializerBase : public Component, private AdsInitializationListener {
public:
    AdsInitializerBase();

    std::string _androidGameId;   // the game's identifier with the ad service; the one used
    std::string _iOSGameId;       // identifier for another platform; unused
    bool _testMode = true;        // ask the service for test ads
    std::string _gameId;          // the identifier passed to the service
    bool adsInitialized = false;  // this component has asked the service to initialise

    void InitializeAds();

protected:
    explicit AdsInitializerBase(bool testMode);
    // The offers to load once the service is ready.
    virtual void loadOffers() = 0;

private:
    void onCreate() override;
    void onRemove() override;

    void onInitializationComplete() override;
    void onInitializationFailed(AdsInitializationError error, const std::string& message) override;

    // The service holds this component only weakly, through `listening`.
    std::shared_ptr<int> listening = std::make_shared<int>(0);
};

}  // namespace iw
