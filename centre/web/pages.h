#pragma once
// The centre's web pages that the hall and the service centre open: simple Chinese HTML, one
// per path, so that no link of the programs ends in "not found".
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace centre {

struct PageContext {
    std::string webBase;                   // for links between pages
    std::map<int, std::string> gameNames;  // game id -> UTF-8 name, for the game pages
};

// The page for a decoded request path; trailing blanks (the hall's credential links put one
// before "?") are ignored. query holds the decoded query parameters shown on some pages.
// nullopt for a path that is not a page.
std::optional<std::string> RenderPage(std::string_view path,
                                      const std::multimap<std::string, std::string>& query,
                                      const PageContext& context);

// Every fixed page path (the game pages "/client/gameinfo_<n>.html" come on top).
std::vector<std::string> FixedPagePaths();

// Escapes text for HTML element content and attribute values.
std::string EscapeHtml(std::string_view text);

// Wraps a body in a complete UTF-8 HTML document.
std::string HtmlDocument(std::string_view title, std::string_view body);

}  // namespace centre
