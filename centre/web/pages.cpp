/*
 * Builds the centre's simple HTML pages. RenderPage trims the request path, looks for it in the
 * fixed table, then tries the numbered game-information pattern, and wraps the chosen text with
 * HtmlDocument. Text reaches the markup through EscapeHtml, either directly or via Paragraph.
 * HtmlDocument inserts its body as given, so callers must pass ready HTML there. FixedPagePaths
 * reads the same table, so the list of fixed paths and the pages served can never differ.
 */
#include "centre/web/pages.h"

#include <charconv>

namespace centre {
namespace {

// Each entry is found by exact, case-sensitive comparison with the trimmed path. The title fills
// both the title element and the heading, and the text becomes one paragraph.
struct FixedPage {
    const char* path;
    const char* title;
    const char* text;
};

// One line per page the programs open.
constexpr FixedPage kPages[] = {
    {"/", "Morvala游戏中心", "欢迎光临Morvala游戏中心，阿拉Morvala人自己的游戏中心！"},
    {"/gclient.aspx", "Morvala游戏中心",
     "欢迎光临Morvala游戏中心！请在左边的游戏列表中选择游戏和房间。"},
    {"/client/client_gg.aspx", "游戏中心公告", "新用户注册即送银子，快来参加吧！"},
    {"/gservie.html", "服务条款", "请遵守游戏中心的服务条款：文明游戏，公平竞技，不得作弊。"},
    {"/GetPass.aspx", "找回密码", "请联系客服，凭注册时填写的电子邮箱和身份证号码找回密码。"},
    {"/client/suggest_jp.html", "推荐奖励说明", "您推荐的新用户注册成功后，您将获得银子奖励。"},
    {"/User_suggest.aspx", "投诉与建议", "欢迎您提出宝贵的意见和建议，我们会尽快处理。"},
    {"/gczedit.aspx", "获取银子", "您可以通过充值卡充值或参加活动获取银子。"},
    {"/game_dj_laba.aspx", "购买小喇叭", "小喇叭可以在道具中心购买。"},
    {"/client/clientapi.aspx", "用户划帐明细", "暂无划帐记录。"},
    {"/client/client_bluevip.aspx", "蓝钻会员", "蓝钻会员享有专属标志和房间特权。"},
    {"/client/client_yellowvip.aspx", "黄钻会员",
     "黄钻会员享有蓝钻会员的全部特权，并可优先进入满员房间。"},
    {"/client/client_redvip.aspx", "红钻会员",
     "红钻会员享有黄钻会员的全部特权，并免费使用小喇叭。"},
    {"/client/server_money.aspx", "游戏中心充值方式", "您可以使用充值卡或银行转帐为帐户充值。"},
    {"/client/server_rule.aspx", "转帐规则",
     "转帐前请先开通转帐并设置转帐密码，每笔转帐收取少量手续费。"},
    {"/client/server_search.aspx", "游戏信息清零价格说明",
     "积分、等级分和逃跑次数清零按游戏收取不同数量的银子。"},
    {"/djbuy.aspx", "道具中心", "欢迎光临道具中心，请选择您需要的道具。"},
    {"/login.aspx", "道具使用", "请登录后在道具中心使用您购买的道具。"},
    {"/client/account.aspx", "我的账户", "这里显示您的帐户信息。"},
    {"/client/guide.html", "新手指南",
     "双击左边的房间进入游戏，选择一张桌子坐下，等待其他玩家开始游戏。"},
    {"/bbs/index.html", "玩家论坛", "欢迎来到玩家论坛。"},
    {"/vod.html", "精彩视频", "精彩对局视频即将上线。"},
    {"/download.html", "下载中心", "请在这里下载最新版本的游戏大厅，安装后重新登录。"},
};

// Strips only spaces and tabs at the end, so "/ " becomes "/". Leading blanks stay, so " /"
// matches no page.
std::string_view TrimTrailingBlanks(std::string_view text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// "/client/gameinfo_<digits>.html" -> the number.
std::optional<int> GameInfoNumber(std::string_view path) {
    constexpr std::string_view kPrefix = "/client/gameinfo_", kSuffix = ".html";
    // Requiring the size to exceed prefix plus suffix rejects an empty number such as
    // "/client/gameinfo_.html".
    if (path.size() <= kPrefix.size() + kSuffix.size() || !path.starts_with(kPrefix) ||
        !path.ends_with(kSuffix))
        return std::nullopt;
    std::string_view digits =
        path.substr(kPrefix.size(), path.size() - kPrefix.size() - kSuffix.size());
    int number = 0;
    // from_chars accepts a leading minus, so the negative check is what rejects "-3". Requiring
    // end to reach the last digit rejects "12a", and a number too large for int returns an error
    // code. For example, "/client/gameinfo_17.html" gives 17.
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (ec != std::errc() || end != digits.data() + digits.size() || number < 0)
        return std::nullopt;
    return number;
}

// The text is escaped here, so callers may pass raw query values.
std::string Paragraph(std::string_view text) { return "<p>" + EscapeHtml(text) + "</p>\n"; }

// A greeting for pages that the programs open with the user's name in the query.
std::string Greeting(const std::multimap<std::string, std::string>& query) {
    // username is tried before b2. A key whose value is blank after trimming falls through to the
    // next key, and with neither key present the greeting is empty.
    for (const char* key : {"username", "b2"}) {
        auto it = query.find(key);
        if (it == query.end()) continue;
        std::string_view name = it->second;
        while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
        name = TrimTrailingBlanks(name);
        if (!name.empty()) return Paragraph("用户：" + std::string(name));
    }
    return {};
}

}  // namespace

// Works byte by byte, and the bytes of multibyte UTF-8 characters never equal one of the five
// ASCII specials, so they pass through unchanged. The reserve is only a lower bound, since each
// special grows to between four and six bytes.
std::string EscapeHtml(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// The title is escaped for both the title element and the h1, but body is appended as it is.
std::string HtmlDocument(std::string_view title, std::string_view body) {
    return "<!DOCTYPE html>\n<html lang=\"zh-CN\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\n<title>" +
           EscapeHtml(title) +
           "</title>\n<style>body{font-family:sans-serif;background:#eff8ff;margin:16px}"
           "h1{font-size:18px;color:#1d5a96}p{font-size:14px}</style>\n</head>\n<body>\n<h1>" +
           EscapeHtml(title) + "</h1>\n" + std::string(body) + "</body>\n</html>\n";
}

std::optional<std::string> RenderPage(std::string_view rawPath,
                                      const std::multimap<std::string, std::string>& query,
                                      const PageContext& context) {
    // home links back to the main page under webBase, which is escaped because it lands inside an
    // attribute value.
    const std::string_view path = TrimTrailingBlanks(rawPath);
    const std::string home = "<p><a href=\"" + EscapeHtml(context.webBase) +
                             "/gclient.aspx\">返回游戏中心首页</a></p>\n";
    // Fixed pages are checked before the game pattern, and only fixed pages get the optional
    // greeting in front of their text.
    for (const FixedPage& page : kPages) {
        if (path == page.path)
            return HtmlDocument(page.title, Greeting(query) + Paragraph(page.text) + home);
    }
    if (auto number = GameInfoNumber(path)) {
        auto it = context.gameNames.find(*number);
        // An unknown game number still gets a page under a generic name instead of nullopt.
        std::string name = it != context.gameNames.end() ? it->second : "游戏";
        return HtmlDocument(
            name + " - 游戏介绍",
            Paragraph(name + "：规则简单，老少皆宜。进入房间，坐下，点击开始即可。") + home);
    }
    return std::nullopt;
}

// Paths come out in table order.
std::vector<std::string> FixedPagePaths() {
    std::vector<std::string> paths;
    for (const FixedPage& page : kPages) paths.emplace_back(page.path);
    return paths;
}

}  // namespace centre
