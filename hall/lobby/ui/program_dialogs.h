#pragma once
// The launcher's questions, boxes and the download dialog, as real widgets.
#include <QPointer>
#include <QVector>
#include <functional>

#include "hall/lobby/logic/program_launcher.h"
#include "hall/shell/logic/dir_config.h"

class QWidget;

namespace hall::lobby {

class ProgramWidgetDialogs : public ProgramDialogs {
  public:
    // servers: the directory servers the download dialog lists.
    ProgramWidgetDialogs(QWidget* parent, std::function<QVector<DirServer>()> servers);

    bool askYesNo(const QString& text) override;
    bool askOkCancel(const QString& text) override;
    bool askNotice(const QString& text) override;
    void showInformation(const QString& text) override;
    void runDownload(const QString& host, const QString& fileName, const QString& folder) override;
    void openUrl(const QString& url) override;

  private:
    QPointer<QWidget> parent_;
    std::function<QVector<DirServer>()> servers_;
};

}  // namespace hall::lobby
