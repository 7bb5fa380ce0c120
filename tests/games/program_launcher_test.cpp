/*
 * Checks what ProgramLauncher asks, downloads and starts for the service centre and for
 * uninstalled games. FakeDialogs records every question, download and URL as tagged text. Each
 * ProgramEnvironment supplies the game list, session and installed version through callbacks, and
 * in the outdated case also records fetches and starts. The first test runs a real shell script as
 * the service centre and reads back the arguments and the standard input it received. The others
 * check the expected calls case by case from tables.
 */
#include "hall/lobby/logic/program_launcher.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

using namespace hall::lobby;

namespace {

// Every ask method records its text with a kind prefix and returns the one shared answer, so a
// single flag decides every question in a case.
struct FakeDialogs : ProgramDialogs {
    bool answer = true;
    QStringList asked, downloads, urls;
    bool askYesNo(const QString& t) override {
        // The comma operator appends the tagged text first and then yields answer; the prefix lets
        // a test tell a yes/no question from an ok/cancel or a notice.
        return asked << QStringLiteral("yesno:") + t, answer;
    }
    bool askOkCancel(const QString& t) override {
        return asked << QStringLiteral("okcancel:") + t, answer;
    }
    bool askNotice(const QString& t) override {
        return asked << QStringLiteral("notice:") + t, answer;
    }
    void showInformation(const QString& t) override { asked << QStringLiteral("info:") + t; }
    void runDownload(const QString& host, const QString& name, const QString& folder) override {
        // Host, installer name and target folder are joined with '|' so one string comparison
        // checks all three.
        downloads << host + u'|' + name + u'|' + folder;
    }
    void openUrl(const QString& url) override { urls << url; }
};

// Builds a list holding a single kProgramServiceCentre entry whose version text comes from the
// caller; its path "\\.\\coffrex" resolves to the program folder plus "coffrex".
gamelist::GameList ServiceList(const std::string& version) {
    gamelist::GameList list;
    list.programs = {{9, "服务中心", 3, version, gamelist::kProgramServiceCentre, "\\.\\coffrex"}};
    return list;
}

// Each field gets a distinct value, so a field sent in the wrong position shows up in the
// eleven-field comparison.
LaunchSession Session() {
    LaunchSession s;
    s.serviceHost = QStringLiteral("127.0.0.1");
    s.servicePort = QStringLiteral("5300");
    s.userNumber = 100042;
    s.accountName = QStringLiteral("玩家甲");
    s.password = QStringLiteral("p@ss w0rd!");
    s.silver = 123456;
    s.memberTier = 0x103;  // only the low byte travels
    s.memberExpiry = QStringLiteral("2027-01-31");
    s.gender = 1;
    s.faceNumber = 12;
    s.downloadHost = QStringLiteral("http://127.0.0.1:8080");
    return s;
}

// Polls every 10 ms for up to 10 s and returns the file only once its content ends in a newline;
// on timeout it returns an empty array, which the callers' assertions turn into a failure.
QByteArray WaitForLine(const QString& path) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 10000) {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = f.readAll();
            if (bytes.endsWith('\n')) return bytes;
        }
        QThread::msleep(10);
    }
    return {};
}

}  // namespace

// The service centre gets its eleven fields on standard input; its argument list holds only
// the switch that says so and the hall's web base.
TEST(ProgramLauncher, ServiceCentreReadsItsElevenFieldsFromStandardInput) {
    QTemporaryDir dir;
    const QString program = dir.path() + QStringLiteral("/coffrex");
    QFile script(program);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The script writes its arguments to args.txt, copies standard input to fields.part and only
    // then renames it, so fields.txt never appears half written.
    script.write(QStringLiteral("#!/bin/sh\necho \"$@\" > '%1/args.txt'\ncat > '%1/fields.part'\n"
                                "mv '%1/fields.part' '%1/fields.txt'\n")
                     .arg(dir.path())
                     .toUtf8());
    script.close();
    // Without ExeOwner the launcher could not run the script as a program.
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    FakeDialogs dialogs;
    const gamelist::GameList list = ServiceList("1,70,0,1");
    ProgramEnvironment env;
    env.gameList = [&]() -> const gamelist::GameList& { return list; };
    env.session = Session;
    // The program folder keeps its trailing slash, the form ServiceCentreFile is given in the
    // rules test.
    env.programFolder = dir.path() + u'/';
    env.currentFolder = dir.path();
    env.webBase = QStringLiteral("http://127.0.0.1:8080");
    env.readVersion = [](const QString&) { return std::optional<ProductVersion>({1, 70, 3, 3}); };
    ProgramLauncher launcher(dialogs, env);
    launcher.startServiceCentre(3);

    const QByteArray line = WaitForLine(dir.path() + QStringLiteral("/fields.txt"));
    ASSERT_FALSE(line.isEmpty());
    EXPECT_TRUE(dialogs.asked.isEmpty());
    // Read back as the service centre reads it: from the right, field 1 is what remains.
    QStringList fromRight = QString::fromUtf8(line.chopped(1)).split(u',');
    ASSERT_EQ(fromRight.size(), 11);
    // The seventh field, 3, is memberTier 0x103 cut to its low byte.
    const QStringList expected{
        QStringLiteral("127.0.0.1"), QStringLiteral("5300"),       QStringLiteral("100042"),
        QStringLiteral("玩家甲"),    QStringLiteral("p@ss w0rd!"), QStringLiteral("123456"),
        QStringLiteral("3"),         QStringLiteral("2027-01-31"), QStringLiteral("1"),
        QStringLiteral("12"),        QStringLiteral("3")};
    EXPECT_EQ(fromRight, expected);
    EXPECT_EQ(WaitForLine(dir.path() + QStringLiteral("/args.txt")),
              QByteArray("--fields-on-stdin --web-base http://127.0.0.1:8080\n"));
}

TEST(ProgramLauncher, OutdatedServiceCentreFromTheTreeAndFromTheAccountPanels) {
    struct Case {
        bool fromTree, answer;
        QString question;
        bool fetched, started;
    } cases[] = {
        {true, false, QStringLiteral("okcancel:服务中心 有新版本，需要升级。下载吗？"), false,
         true},
        {true, true, QStringLiteral("okcancel:服务中心 有新版本，需要升级。下载吗？"), true, true},
        {false, false, QStringLiteral("notice:服务中心有新版本，现在就升级吗？"), false, false},
        {false, true, QStringLiteral("notice:服务中心有新版本，现在就升级吗？"), true, true},
    };
    const gamelist::GameList list = ServiceList("1,71,0,0");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question.toStdString() + (c.answer ? " yes" : " no"));
        FakeDialogs dialogs;
        dialogs.answer = c.answer;
        QStringList fetches, starts;
        ProgramEnvironment env;
        env.gameList = [&]() -> const gamelist::GameList& { return list; };
        env.session = Session;
        env.programFolder = QStringLiteral("/hall/");
        env.currentFolder = QStringLiteral("/cur");
        env.readVersion = [](const QString&) {
            return std::optional<ProductVersion>({1, 70, 0, 1});
        };
        env.fetchByName = [&](const QString& host, const QString& path, const QString& folder) {
            fetches << host + path + u'>' + folder;
            return false;  // a failed download is silent; the old program is started
        };
        env.startWithInput = [&](const QString& program, const QStringList& args,
                                 const QByteArray&) {
            starts << program + u' ' + args.join(u' ');
            return true;
        };
        ProgramLauncher launcher(dialogs, env);
        // Opening the tree entry asks ok/cancel; startServiceCentre from the account panels asks a
        // notice instead.
        if (c.fromTree)
            launcher.openProgramEntry(list.programs[0]);
        else
            launcher.startServiceCentre(0);
        EXPECT_EQ(dialogs.asked, QStringList{c.question});
        // On Yes the file is fetched from the session's download host under /downexe into the
        // current folder, not the program folder.
        EXPECT_EQ(fetches,
                  c.fetched
                      ? QStringList{QStringLiteral("http://127.0.0.1:8080/downexe/coffrex>/cur")}
                      : QStringList{});
        // From the tree the old program starts whatever the answer; from the panels a No starts
        // nothing. With webBase left unset, the expected arguments are only the stdin switch.
        EXPECT_EQ(starts, c.started ? QStringList{QStringLiteral("/hall/coffrex --fields-on-stdin")}
                                    : QStringList{});
    }
}

// The ask flag decides whether a question comes first; an empty installer name means nothing is
// downloaded, even after a Yes.
TEST(ProgramLauncher, InstallOfferAsksThenDownloadsUnlessNoInstaller) {
    struct Case {
        bool ask, answer;
        std::string installer;
        int questions, downloads;
    } cases[] = {
        {true, true, "ddz_setup.run", 1, 1},
        {true, false, "ddz_setup.run", 1, 0},
        {true, true, "", 1, 0},  // asked, but nothing to download
        {false, true, "ddz_setup.run", 0, 1},
    };
    for (const Case& c : cases) {
        FakeDialogs dialogs;
        dialogs.answer = c.answer;
        ProgramEnvironment env;
        env.session = Session;
        env.currentFolder = QStringLiteral("/cur");
        ProgramLauncher launcher(dialogs, env);
        gamelist::GameEntry game;
        game.name = "斗地主";
        game.installer = c.installer;
        launcher.offerInstall(game, c.ask);
        EXPECT_EQ(dialogs.asked.size(), c.questions);
        if (c.questions) {
            EXPECT_EQ(dialogs.asked[0], QStringLiteral("yesno:斗地主您尚未安装，是否现在就下载？"));
        }
        EXPECT_EQ(dialogs.downloads.size(), c.downloads);
        if (c.downloads) {
            // The download target is the current folder plus "/download".
            EXPECT_EQ(dialogs.downloads[0],
                      QStringLiteral("http://127.0.0.1:8080|ddz_setup.run|/cur/download"));
        }
    }
}
