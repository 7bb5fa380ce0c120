#include "centre/virtual/virtual_accounts.h"

#include <sodium.h>

#include <array>
#include <cstdio>

#include "centre/store/password_hash.h"

namespace centre::virt {
namespace {

constexpr std::string_view kPasswordSetting = "virtual-players-password";

// Surnames and given names combined by the account index: 40 x 60 distinct nicknames before
// one repeats, which is more than a room shows at once.
constexpr std::array<const char*, 40> kSurnames = {
    "王", "李", "张", "刘", "陈", "杨", "黄", "赵", "吴", "周", "徐", "孙", "马", "朱",
    "胡", "郭", "何", "高", "林", "罗", "郑", "梁", "谢", "宋", "唐", "许", "韩", "冯",
    "邓", "曹", "彭", "曾", "肖", "田", "董", "袁", "潘", "于", "蒋", "蔡"};
constexpr std::array<const char*, 60> kGivenNames = {
    "小龙", "晓峰", "明辉", "志强", "建国", "海燕", "丽娟", "秀英", "春梅", "桂兰", "文静", "雪梅",
    "大伟", "子涵", "浩然", "雨桐", "欣怡", "梓轩", "一鸣", "思远", "家豪", "俊杰", "天宇", "佳琪",
    "晨曦", "若溪", "振华", "国庆", "红霞", "玉兰", "德明", "嘉怡", "宇航", "紫萱", "博文", "诗涵",
    "长江", "云飞", "金凤", "立新", "永刚", "美玲", "少华", "秋菊", "晓东", "卫东", "亚男", "婷婷",
    "阿强", "阿芳", "老六", "二宝", "三毛", "胖虎", "小胖", "大壮", "冬冬", "乐乐", "贝贝", "豆豆"};

std::string NewPassword() {
    std::array<unsigned char, 12> bytes{};
    randombytes_buf(bytes.data(), bytes.size());
    std::string text;
    for (unsigned char b : bytes) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", b);
        text += hex;
    }
    return text;
}

}  // namespace

VirtualAccount VirtualAccountAt(int index) {
    VirtualAccount account;
    account.number = kFirstVirtualNumber + index;
    char name[16];
    std::snprintf(name, sizeof name, "vp.%06d", index);
    account.accountName = name;
    // Stepping the two lists at different strides keeps neighbours (one room) unlike.
    const auto surname = static_cast<size_t>(index) % kSurnames.size();
    const auto given =
        (static_cast<size_t>(index) * 7 + static_cast<size_t>(index) / 40) % kGivenNames.size();
    account.nickname = std::string(kSurnames[surname]) + kGivenNames[given];
    account.gender = index % 3 == 0 ? 0 : 1;
    account.face = 1 + (index * 13) % 134;
    return account;
}

std::string SeedVirtualAccounts(AccountStore& accounts, Database& db, int count) {
    if (count > kMaxVirtualAccounts) count = kMaxVirtualAccounts;
    std::string password;
    if (auto stored = accounts.setting(kPasswordSetting)) {
        password = *stored;
    } else {
        password = NewPassword();
        accounts.setSetting(kPasswordSetting, password);
    }
    // Hashed once at the minimal cost: the password never leaves this process and the data
    // file, and a strong hash would only slow a start with thousands of players.
    std::string hash;
    db.transaction([&] {
        for (int i = 0; i < count; ++i) {
            const VirtualAccount v = VirtualAccountAt(i);
            if (accounts.findByNumber(v.number)) continue;
            if (hash.empty()) hash = HashPassword(password, PasswordCost::kMinimal);
            Account a;
            a.number = v.number;
            a.name = v.accountName;
            a.nickname = v.nickname;
            a.gender = v.gender;
            a.face = v.face;
            a.silver = kVirtualSilver;
            a.passwordHash = hash;
            a.gamesPlayed = 0;
            accounts.insertWithNumber(a);
        }
        Statement topUp = db.prepare(
            "UPDATE accounts SET silver = ?1 WHERE number BETWEEN ?2 AND ?3 AND silver < ?1");
        topUp.bind(1, kVirtualSilver)
            .bind(2, int64_t{kFirstVirtualNumber})
            .bind(3, int64_t{kFirstVirtualNumber} + count - 1);
        topUp.run();
    });
    return password;
}

}  // namespace centre::virt
