// blessing-writer <output file>: writes the centre's blessing catalogue, our own greetings,
// in the binary format of formats/blessing_catalogue.h.
#include <cstdio>
#include <fstream>
#include <iostream>

#include "formats/blessing_catalogue.h"
#include "net/gbk.h"

namespace {

blessing::Catalogue OurBlessings() {
    blessing::Catalogue c;
    // Group numbers here must match the group a blessing names, or Check rejects that blessing.
    c.groups = {{1, "生日祝福"}, {2, "节日问候"}, {3, "牌桌助威"}, {4, "朋友之间"}};
    c.blessings = {
        {1, 1, "生日快乐", "祝你生日快乐，新的一岁心想事成，天天都有好手气！"},
        {2, 1, "岁岁平安", "又长一岁啦！愿你岁岁平安，年年有余，牌运亨通。"},
        {3, 1, "蛋糕送上", "送上一块大蛋糕，祝生日快乐，笑口常开！"},
        {4, 2, "新春快乐", "新春到，福气到，祝你和家人新年快乐，万事如意！"},
        {5, 2, "中秋团圆", "月圆人团圆，祝你中秋快乐，阖家幸福。"},
        {6, 2, "周末愉快", "忙碌了一周，祝你周末愉快，玩得开心！"},
        {7, 3, "旗开得胜", "祝你旗开得胜，把把好牌，一路连胜！"},
        {8, 3, "稳住心态", "胜败乃兵家常事，稳住心态，下一局一定翻盘！"},
        {9, 3, "冠军在望", "比赛加油！冠军就在前方，我们都为你助威！"},
        {10, 4, "感谢陪伴", "谢谢你一直陪我打牌聊天，有你真好！"},
        {11, 4, "好久不见", "好久不见，甚是想念，有空一起来玩几局吧！"},
        {12, 4, "早日康复", "听说你身体不适，祝你早日康复，我们在牌桌等你。"},
    };
    return c;
}

// Every blessing in a named group, numbers unique, no text cut to fit its field.
bool Check(const blessing::Catalogue& c) {
    bool ok = true;
    // A text passes only when its GBK form is shorter than the field, leaving at least one byte
    // free; every overlong text is reported before Check returns.
    auto fits = [&](const std::string& text, std::size_t width) {
        if (net::Utf8ToGbk(text).size() < width) return;
        std::cerr << "blessing-writer: too long for its field: " << text << "\n";
        ok = false;
    };
    for (const auto& b : c.blessings) {
        fits(b.title, blessing::kTitleWidth);
        fits(b.text, blessing::kTextWidth);
        int sameNumber = 0, group = 0;
        // The count includes the blessing itself, so 1 means its number is unique.
        for (const auto& other : c.blessings) sameNumber += other.number == b.number;
        // A group counts only if it has a non-empty name; two groups with the same number also
        // give a count other than 1.
        for (const auto& g : c.groups) group += g.number == b.group && !g.name.empty();
        if (sameNumber != 1 || group != 1) {
            std::cerr << "blessing-writer: blessing " << int(b.number)
                      << " has a repeated number or no named group\n";
            ok = false;
        }
    }
    for (const auto& g : c.groups) fits(g.name, blessing::kGroupNameWidth);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    // Exit codes: 2 for wrong usage, 1 for a failed check or write, 0 for success.
    if (argc != 2) {
        std::cerr << "usage: blessing-writer <output file>\n";
        return 2;
    }
    const blessing::Catalogue catalogue = OurBlessings();
    // The output file is opened only after the check, so a failed check leaves it untouched.
    if (!Check(catalogue)) return 1;
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << blessing::WriteCatalogue(catalogue);
    // A stream that failed to open is already in a failed state, so this also reports an
    // unopenable path.
    if (!out.flush()) {
        std::cerr << "blessing-writer: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
