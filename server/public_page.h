#pragma once
// The service's public web page: a read-only view of one table at a time, in pages, as plain HTML
// with a style sheet of its own. Everything that came from players is escaped.

#include <string>
#include <vector>

#include "server/leaderboard_store.h"

namespace iw::server {

inline constexpr int kPageRows = 25;  // entries on one page

// What one page shows; the service fills it from the store.
struct PublicPage {
    std::vector<TableSummary> tables;  // every table with entries, the largest first
    std::string table;                 // the public key of the table shown; empty = none yet
    int page = 1;                      // 1-based
    int pages = 1;                     // pages the table fills (at least 1)
    std::vector<StoredEntry> rows;     // the page's entries in rank order
    // Entries whose run was verified from its replays, row for row; the column stays hidden
    // while no row on the page is.
    std::vector<bool> verified;
};

std::string renderPublicPage(const PublicPage& page);
// The style sheet the page links to (/style.css).
const std::string& publicPageStyle();
// Text made safe for HTML element content and quoted attribute values.
std::string htmlEscape(const std::string& text);

}  // namespace iw::server
