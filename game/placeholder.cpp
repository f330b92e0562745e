// Keeps the game library non-empty until its first component lands.
namespace iw {
int gameLibraryMarker = 0;
}
