// Registration rules as the server applies them, and the weak-password rule.
#include "centre/login/account_rules.h"

#include <gtest/gtest.h>

#include "net/gbk.h"

namespace centre {
namespace {

// Every field passes CheckRegistration. Each case below breaks one or two fields, so the text
// returned must be that rule's message. face keeps RegistrationForm's default, which passes.
RegistrationForm ValidForm() {
    RegistrationForm form;
    form.name = "newplayer";
    form.password = "Secret2026";
    form.email = "a@b.cn";
    form.idCard = "310101199001011234";
    form.telephone = "13812345678";
    form.referrer = "0";
    return form;
}

TEST(AccountRules, ValidFormPasses) {
    EXPECT_EQ(CheckRegistration(ValidForm()), std::nullopt);
    RegistrationForm lastFace = ValidForm();
    // 134 passes while 135 is refused in the cases below, so 134 is the highest face accepted.
    lastFace.face = 134;  // the last face picture, r133
    EXPECT_EQ(CheckRegistration(lastFace), std::nullopt);
}

TEST(AccountRules, EachBrokenRuleGivesItsText) {
    struct Case {
        const char* what;
        void (*breakIt)(RegistrationForm&);
        const char* text;
    };
    const Case cases[] = {
        {"empty name", [](RegistrationForm& f) { f.name = "   "; }, "用户名不能为空!"},
        {"2 bytes", [](RegistrationForm& f) { f.name = "ab"; }, "用户名长度不对!"},
        {"21 bytes", [](RegistrationForm& f) { f.name = std::string(21, 'a'); }, "用户名长度不对!"},
        {"11 GBK characters",
         [](RegistrationForm& f) { f.name = net::Utf8ToGbk("一二三四五六七八九十百"); },
         "用户名长度不对!"},
        {"5-byte password", [](RegistrationForm& f) { f.password = "abc12"; },
         "密码必须大于6位或密码不能为空,请输入密码!"},
        {"password = name", [](RegistrationForm& f) { f.password = "newplayer"; },
         "密码不能与用户名相同，请重新输入!"},
        {"e-mail without @", [](RegistrationForm& f) { f.email = "ab.cn"; },
         "对不起，电子邮箱有误，请重新输入！"},
        {"e-mail longer than 50 bytes",
         [](RegistrationForm& f) { f.email = std::string(46, 'a') + "@b.cn"; },
         "对不起，电子邮箱有误，请重新输入！"},
        {"'#' in e-mail", [](RegistrationForm& f) { f.email = "a#b@c.cn"; },
         "对不起，电子邮箱有误，请重新输入！"},
        {"line break in e-mail", [](RegistrationForm& f) { f.email = "a@b.cn\r\nX"; },
         "对不起，电子邮箱有误，请重新输入！"},
        {"DEL in e-mail", [](RegistrationForm& f) { f.email = "a\x7f@b.cn"; },
         "对不起，电子邮箱有误，请重新输入！"},
        {"NUL in id card",
         [](RegistrationForm& f) { f.idCard = std::string("31010119900101123") + '\0'; },
         "对不起，身份证号码有误，请重新输入！"},
        {"16-byte id card", [](RegistrationForm& f) { f.idCard = std::string(16, '1'); },
         "对不起，身份证号码有误，请重新输入！"},
        {"7-digit telephone", [](RegistrationForm& f) { f.telephone = "1234567"; },
         "对不起，电话号码有误，请重新输入！"},
        {"telephone with a letter", [](RegistrationForm& f) { f.telephone = "1381234567a"; },
         "对不起，电话号码有误，请重新输入！"},
        {"5-digit referrer", [](RegistrationForm& f) { f.referrer = "10000"; },
         "推荐人用户ID有误，请重新输入！"},
        {"full stop in name", [](RegistrationForm& f) { f.name = "new.player"; },
         "用户名称只能为汉字、英文小写(a-z)、大写(A-Z)、数字(0-9)、下划线(_)、中划线(-)!"},
        {"blank inside name", [](RegistrationForm& f) { f.name = "new player"; },
         "用户名称只能为汉字、英文小写(a-z)、大写(A-Z)、数字(0-9)、下划线(_)、中划线(-)!"},
        {"control byte in name", [](RegistrationForm& f) { f.name = "new\x01player"; },
         "用户名称只能为汉字、英文小写(a-z)、大写(A-Z)、数字(0-9)、下划线(_)、中划线(-)!"},
        {"face 0", [](RegistrationForm& f) { f.face = 0; }, "个人形象有误，请重新选择！"},
        {"face without a picture", [](RegistrationForm& f) { f.face = 135; },
         "个人形象有误，请重新选择！"},
        {"only digits", [](RegistrationForm& f) { f.name = "123456"; }, "用户名不能全为数字!"},
        // The dialog's order: a short password is reported before a bad e-mail.
        {"order",
         [](RegistrationForm& f) {
             // "x" is too short and "none" has no '@'. Only the password message is expected, so
             // checking stops at the first failing rule in the dialog's order.
             f.password = "x";
             f.email = "none";
         },
         "密码必须大于6位或密码不能为空,请输入密码!"},
    };
    // A fresh valid form for each case keeps one case's change from leaking into the next.
    for (const Case& c : cases) {
        RegistrationForm form = ValidForm();
        c.breakIt(form);
        // The whole message text is compared, so a change to any rule's wording fails here.
        EXPECT_EQ(CheckRegistration(form), std::optional<std::string>(c.text)) << c.what;
    }
}

// 3 and 20 bytes are the accepted bounds, since 2 and 21 fail above. A double quote and GBK
// characters are allowed. Blanks around the name pass, while a blank inside it is refused above.
TEST(AccountRules, NameEdgesThatPass) {
    for (std::string name :
         {std::string("abc"), std::string(20, 'z'), std::string("a_b-C9"), std::string("say\"hi"),
          net::Utf8ToGbk("小红"), std::string("  padded  ")}) {
        RegistrationForm form = ValidForm();
        form.name = name;
        EXPECT_EQ(CheckRegistration(form), std::nullopt) << name;
    }
}

TEST(AccountRules, WeakPasswords) {
    struct Case {
        const char* password;
        bool weak;
    };
    // The name given is "player0x". All digits, all letters, five bytes and empty are weak, while
    // mixing letters and digits in longer passwords, such as "12345678a", is not.
    const Case cases[] = {{"123456", true},     {"abcdefgh", true},  {"Abc12", true},
                          {"player0", true},    {"PLAYER0y", false}, {"Play2026ok", false},
                          {"12345678a", false}, {"", true}};
    for (const Case& c : cases)
        EXPECT_EQ(IsWeakPassword(c.password, "player0x"), c.weak) << c.password;
    // The same letters in another case still count as the name.
    EXPECT_TRUE(IsWeakPassword("Player0X", "player0x"));  // the name, whatever the case
}

}  // namespace
}  // namespace centre
