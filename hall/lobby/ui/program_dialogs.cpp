/*
 * Implements ProgramDialogs with the hall's widgets: message boxes, the notice dialog, the
 * download dialog and the desktop's URL opener, all parented to one widget.
 */
#include "hall/lobby/ui/program_dialogs.h"

#include <QMessageBox>
#include <QPushButton>

#include "hall/download/ui/download_dialog.h"
#include "hall/shell/ui/dialog_colours.h"
#include "hall/shell/ui/message_box.h"
#include "hall/shell/ui/notice_dialog.h"
#include "platform/shell_open.h"

namespace hall::lobby {

namespace {

const QString kPromptTitle = QStringLiteral("提示");

}  // namespace

ProgramWidgetDialogs::ProgramWidgetDialogs(QWidget* parent,
                                           std::function<QVector<DirServer>()> servers)
    : parent_(parent), servers_(std::move(servers)) {}

bool ProgramWidgetDialogs::askYesNo(const QString& text) {
    return AskYesNo(parent_, kPromptTitle, text);
}

bool ProgramWidgetDialogs::askOkCancel(const QString& text) {
    // A warning box whose buttons get Chinese captions; only the OK button gives true.
    QMessageBox box(QMessageBox::Warning, kPromptTitle, text, QMessageBox::Ok | QMessageBox::Cancel,
                    parent_);
    ApplyDialogColours(&box);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("取消"));
    return box.exec() == QMessageBox::Ok;
}

bool ProgramWidgetDialogs::askNotice(const QString& text) {
    NoticeOptions options;
    options.text = text;
    options.cancel = true;
    // The notice gets a Cancel button and gives true only when it is accepted.
    options.icon = 2;
    return NoticeDialog::Ask(parent_, options) == QDialog::Accepted;
}

void ProgramWidgetDialogs::showInformation(const QString& text) {
    ShowMessageBox(parent_, kPromptTitle, text, MessageIcon::Information);
}

void ProgramWidgetDialogs::runDownload(const QString& host, const QString& fileName,
                                       const QString& folder) {
    // Without a server source, the download dialog is given an empty server list.
    download::DownloadDialog dialog({host, fileName, folder},
                                    servers_ ? servers_() : QVector<DirServer>{}, parent_);
    dialog.exec();
}

void ProgramWidgetDialogs::openUrl(const QString& url) { ShellOpenUrl(url); }

}  // namespace hall::lobby
