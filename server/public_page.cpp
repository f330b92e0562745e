/*
 * Builds the read-only HTML view of the leaderboard, and its style sheet, as plain strings. The
 * caller supplies a PublicPage with the tables, the rows of one page and the page numbers already
 * worked out; the renderer does no lookups and keeps no state. User names and table keys pass
 * through the escaping function on their way into the markup. The class names in the markup are
 * the ones the style sheet selects on, so the two have to change together.
 */
#include "server/public_page.h"

#include <algorithm>
#include <ctime>

namespace iw::server {

namespace {

// Formats seconds since 1970 as a UTC date: 86400 gives 1970-01-02. A time whose year does not fit
// std::tm gives an empty cell. gmtime_r fills a local struct, so pages rendered at the same time
// share no buffer.
std::string day(std::int64_t seconds) {
    const std::time_t t = std::time_t(seconds);
    std::tm utc{};
    if (!gmtime_r(&t, &utc)) return "";
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &utc);
    return text;
}

// The result is meant for an href attribute, hence the ampersand written as an entity, which the
// browser turns back into a plain one before it follows the link.
std::string pageLink(const std::string& table, int page) {
    return "/?table=" + htmlEscape(table) + "&amp;page=" + std::to_string(page);
}

// Public keys are long; the first characters are enough to tell the tables apart.
std::string tableLabel(const std::string& key) { return key.substr(0, 8); }

}  // namespace

// Works in one pass over the input, so the ampersands it adds are not escaped again: <b> becomes
// &lt;b&gt;. Both kinds of quote are covered, which makes the result fit attribute values as well
// as text. Other bytes, including those of multi-byte UTF-8 characters, are copied as they are.
std::string htmlEscape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string renderPublicPage(const PublicPage& p) {
    // One mark on the page is enough to show the whole column. Without any, its cells are still
    // written but carry the hidden attribute, so every row keeps five cells.
    const bool anyVerified = std::find(p.verified.begin(), p.verified.end(), true) != p.verified.end();
    std::string h;
    h += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
         "<title>ironwing leaderboard</title>\n<link rel=\"stylesheet\" href=\"/style.css\">\n</head>\n<body>\n"
         "<header><h1>IRONWING</h1><p>Leaderboard</p></header>\n<main>\n";
    // A single table needs no choice, so the navigation appears from two tables on.
    if (p.tables.size() > 1) {
        h += "<nav class=\"tables\" aria-label=\"Tables\">";
        for (const TableSummary& t : p.tables) {
            const bool shown = t.publicKey == p.table;
            h += "<a href=\"" + pageLink(t.publicKey, 1) + "\"" + (shown ? " aria-current=\"page\"" : "") +
                 ">Table " + htmlEscape(tableLabel(t.publicKey)) + " <span>(" + std::to_string(t.entries) +
                 ")</span></a>";
        }
        h += "</nav>\n";
    }
    if (p.table.empty()) {
        h += "<p class=\"empty\">No scores yet.</p>\n";
    } else {
        // The key is shortened first and escaped second; the other way round, the cut at eight
        // characters could fall inside an entity.
        h += "<table>\n<caption>Table " + htmlEscape(tableLabel(p.table)) + " &middot; page " +
             std::to_string(p.page) + " of " + std::to_string(p.pages) + "</caption>\n";
        h += "<thead><tr><th class=\"rank\" scope=\"col\">#</th><th class=\"name\" scope=\"col\">Pilot</th>"
             "<th class=\"score\" scope=\"col\">Score</th><th class=\"date\" scope=\"col\">Date (UTC)</th>";
        // Starting from std::string is needed because two C strings cannot be joined with +.
        h += std::string("<th class=\"verified\" scope=\"col\"") + (anyVerified ? "" : " hidden") + ">Verified</th>";
        h += "</tr></thead>\n<tbody>\n";
        for (std::size_t i = 0; i < p.rows.size(); ++i) {
            const StoredEntry& e = p.rows[i];
            // The marks are matched to the rows by index. A list shorter than the rows is allowed,
            // and the rows past its end count as unverified.
            const bool verified = i < p.verified.size() && p.verified[i];
            // The highlight follows the entry's rank and not its position in the loop, so the
            // first row of a later page is not marked as a top-three place.
            h += std::string(e.rank <= 3 ? "<tr class=\"podium\">" : "<tr>") + "<td class=\"rank\">" + std::to_string(e.rank) + "</td><td class=\"name\">" +
                 htmlEscape(e.username) + "</td><td class=\"score\">" + std::to_string(e.score) +
                 "</td><td class=\"date\">" + day(e.date) + "</td>";
            h += std::string("<td class=\"verified\"") + (anyVerified ? "" : " hidden") + ">" +
                 (verified ? "&#10003;" : "") + "</td></tr>\n";
        }
        // A table can exist while the requested page holds nothing, for instance a page past the
        // last. The cell spans all five columns, so this number has to follow any change to the
        // header.
        if (p.rows.empty()) h += "<tr><td class=\"empty\" colspan=\"5\">No entries on this page.</td></tr>\n";
        h += "</tbody>\n</table>\n<nav class=\"pages\" aria-label=\"Pages\">";
        // Past the end, the link jumps back to the last real page: on page 9 of 3 it leads to 3,
        // not 8, while on page 3 of 3 it leads to 2.
        if (p.page > 1)
            h += "<a rel=\"prev\" href=\"" + pageLink(p.table, std::min(p.page - 1, p.pages)) + "\">&larr; Higher</a>";
        h += "<span>Page " + std::to_string(p.page) + " of " + std::to_string(p.pages) + "</span>";
        if (p.page < p.pages) h += "<a rel=\"next\" href=\"" + pageLink(p.table, p.page + 1) + "\">Lower &rarr;</a>";
        h += "</nav>\n";
    }
    h += "</main>\n<footer>Read-only view of the ironwing leaderboard.</footer>\n</body>\n</html>\n";
    return h;
}

const std::string& publicPageStyle() {
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // stays valid; C++ makes that first construction thread-safe. The raw string ends at the first
    // closing parenthesis followed by a double quote, so the CSS must not contain that pair.
    static const std::string css = R"(:root { color-scheme: dark; --ink: #e8ecf4; --dim: #8c96ad; --line: #2a3350; --accent: #f2b33d; }
* { box-sizing: border-box; }
body { margin: 0; background: #0e1324; color: var(--ink); font: 16px/1.45 system-ui, "DejaVu Sans", sans-serif; }
header { padding: 28px 24px 12px; text-align: center; }
header h1 { margin: 0; letter-spacing: 0.3em; font-size: 30px; color: var(--accent); }
header p { margin: 4px 0 0; color: var(--dim); text-transform: uppercase; letter-spacing: 0.2em; font-size: 13px; }
main { max-width: 760px; margin: 0 auto; padding: 0 16px 24px; }
nav.tables { display: flex; flex-wrap: wrap; gap: 8px; justify-content: center; margin: 12px 0; }
nav a { color: var(--ink); text-decoration: none; border: 1px solid var(--line); border-radius: 6px; padding: 4px 12px; }
nav a:hover, nav a[aria-current] { border-color: var(--accent); color: var(--accent); }
nav a span { color: var(--dim); }
table { width: 100%; border-collapse: collapse; margin-top: 8px; }
caption { caption-side: top; text-align: left; color: var(--dim); padding: 6px 0; font-size: 14px; }
th, td { padding: 7px 10px; border-bottom: 1px solid var(--line); text-align: left; }
th { color: var(--dim); font-weight: 600; font-size: 13px; text-transform: uppercase; letter-spacing: 0.08em; }
td.name { overflow-wrap: anywhere; white-space: pre-wrap; }
td.rank, td.score, th.rank, th.score { text-align: right; font-variant-numeric: tabular-nums; }
td.rank { color: var(--dim); width: 3.5em; }
td.score { font-weight: 700; }
td.date { color: var(--dim); white-space: nowrap; }
td.verified { color: #5fd38a; text-align: center; }
tr.podium td.rank { color: var(--accent); font-weight: 700; }
nav.pages { display: flex; gap: 16px; justify-content: center; align-items: center; margin: 18px 0; color: var(--dim); }
.empty { text-align: center; color: var(--dim); padding: 24px; }
footer { text-align: center; color: var(--dim); font-size: 12px; padding: 16px; }
[hidden] { display: none; }
)";
    return css;
}

}  // namespace iw::server
