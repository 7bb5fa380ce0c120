#include "hall/shell/logic/no_talk.h"

#include <QFile>

#include "platform/gbk_text.h"

void EnsureNoTalkFile(const QString& path, const QString& account) {
    // NewOnly: created only if absent, even if another process races us to it.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return;
    // A line break in the name would split the section header.
    QString section = account;
    section.remove(u'\r');
    section.remove(u'\n');
    const std::string name = ToGbk(section);
    QByteArray bytes =
        "[" + QByteArray(name.data(), static_cast<qsizetype>(name.size())) + "]\r\n0=0\r\n";
    file.write(bytes);
}
