// The dice game's replay player: lists the records below its records folder (by default the
// "records" folder beside the program, where the hall's download puts them; a folder given as
// the first argument replaces it) and plays one back step by step.
#include <QApplication>

#include "games/replay/record_list.h"
#include "games/replay/replay_window.h"
#include "platform/version_marker_embed.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const std::filesystem::path folder =
        args.size() > 1
            ? std::filesystem::path(args[1].toStdString())
            : dice_replay::RecordsFolderOf(QCoreApplication::applicationDirPath().toStdString());
    dice_replay::ReplayWindow window(folder);
    window.show();
    return app.exec();
}
