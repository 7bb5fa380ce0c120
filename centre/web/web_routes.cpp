/*
 * Maps a request path to a response, and the first rule that matches answers. The order is: the
 * two config files, the records callback, the generated game list, the two asset folders, then the
 * pages, and otherwise a 404 page. A path under an asset folder therefore never reaches the pages.
 */
#include "centre/web/web_routes.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "centre/web/static_files.h"

namespace centre {
namespace {

HttpResponse Text(std::string body, std::string type) {
    HttpResponse response;
    response.body = std::move(body);
    response.contentType = std::move(type);
    return response;
}

HttpResponse NotFound() {
    HttpResponse response = Text(HtmlDocument("找不到网页", "<p>您要找的网页不存在。</p>\n"),
                                 "text/html; charset=utf-8");
    response.status = 404;
    return response;
}

// The name is in ASCII upper case, which the comparison below relies on.
constexpr std::string_view kGameListFile = "XMLINIT.CFG";

// The hall's file names come from a Windows world: any ASCII case names the same file.
bool IsServedGameList(std::string_view path) {
    constexpr std::string_view kFolder = "/downexe/";
    if (!path.starts_with(kFolder)) return false;
    const std::string_view name = path.substr(kFolder.size());
    // Each request byte is upper-cased and compared, so "xmlinit.cfg" matches. The length check
    // must come first, because this form of std::equal reads as many bytes from the name as the
    // request holds.
    return name.size() == kGameListFile.size() &&
           std::equal(name.begin(), name.end(), kGameListFile.begin(), [](char a, char b) {
               return std::toupper(static_cast<unsigned char>(a)) == b;
           });
}

}  // namespace

HttpResponse RouteWebRequest(const HttpRequest& request, const WebContent& content) {
    const std::string_view path = request.path;
    if (path == "/config/VersionGH.txt") return Text(content.versionLine + "\r\n", "text/plain");
    if (path == "/config/Dirconfig.txt")
        return Text(content.dirconfigGbk, "text/plain; charset=GBK");
    // Without a records callback, such a path falls through to the later rules and ends in 404.
    if (content.records && path.starts_with("/records/")) return content.records(request);
    if (!content.gameListFile.empty() && IsServedGameList(path))
        return Text(content.gameListFile, ContentTypeFor(std::filesystem::path(kGameListFile)));
    struct Folder {
        std::string_view prefix;
        const char* name;
    };
    for (const Folder folder : {Folder{"/downexe/", "downexe"}, Folder{"/logpic/", "logpic"}}) {
        // A bare prefix such as "/downexe/" is skipped and ends in the page lookup. A file not
        // found under a folder gets 404 here without the pages being tried.
        if (!path.starts_with(folder.prefix) || path.size() == folder.prefix.size()) continue;
        auto file =
            FindAssetFile(content.assetsDir / folder.name, path.substr(folder.prefix.size()));
        if (!file) return NotFound();
        HttpResponse response;
        response.file = *file;
        response.contentType = ContentTypeFor(*file);
        return response;
    }
    if (auto page = RenderPage(path, request.query, content.pages))
        return Text(std::move(*page), "text/html; charset=utf-8");
    return NotFound();
}

}  // namespace centre
