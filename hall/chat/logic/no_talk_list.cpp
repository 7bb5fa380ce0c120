/*
 * Keeps the private-chat block list in an INI file through SimpleIni. Each query or change loads
 * the whole file afresh, so nothing is cached between calls, and each change writes the file back
 * atomically. The section name is the own name, converted to GBK once at construction.
 */
#include "hall/chat/logic/no_talk_list.h"

#include <SimpleIni.h>

#include <QFile>

#include "platform/atomic_file.h"
#include "platform/gbk_text.h"

namespace hall::chat {

namespace {

constexpr qint64 kMaxFileBytes = 1024 * 1024;  // a block list is a few lines

void Load(const QString& path, CSimpleIniA& ini) {
    // With Unicode off, keys and values stay raw bytes, matching the GBK section name.
    ini.SetUnicode(false);
    QFile file(path);
    // A missing or unreadable file leaves the ini empty, so blocked answers false and block starts
    // a new file.
    if (!file.open(QIODevice::ReadOnly)) return;
    // At most 1 MiB is read; anything past that is ignored.
    const QByteArray bytes = file.read(kMaxFileBytes);
    ini.LoadData(bytes.constData(), static_cast<size_t>(bytes.size()));
}

bool Store(const QString& path, const CSimpleIniA& ini) {
    std::string text;
    // Save returns a negative error code on failure.
    if (ini.Save(text) < 0) return false;
    return ReplaceFileAtomically(path, QByteArrayView(text.data(), qsizetype(text.size())), 0644);
}

}  // namespace

NoTalkList::NoTalkList(QString path, QString ownName) : path_(std::move(path)) {
    // A line break in the name would split the section header.
    ownName.remove(u'\r');
    ownName.remove(u'\n');
    section_ = ToGbk(ownName);
}

bool NoTalkList::blocked(int32_t partner) const {
    CSimpleIniA ini;
    Load(path_, ini);
    const std::string key = std::to_string(partner);
    // A missing key yields the default 0, so an absent key and "0" both mean not blocked.
    return ini.GetLongValue(section_.c_str(), key.c_str(), 0) != 0;
}

bool NoTalkList::block(int32_t partner) {
    CSimpleIniA ini;
    Load(path_, ini);
    const std::string key = std::to_string(partner);
    ini.SetValue(section_.c_str(), key.c_str(), "1");
    return Store(path_, ini);
}

bool NoTalkList::unblock(int32_t partner) {
    CSimpleIniA ini;
    Load(path_, ini);
    const std::string key = std::to_string(partner);
    // Delete returns false when the key is absent, and then nothing is written.
    if (!ini.Delete(section_.c_str(), key.c_str())) return true;  // nothing to remove
    return Store(path_, ini);
}

}  // namespace hall::chat
