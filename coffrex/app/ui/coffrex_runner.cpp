#include "coffrex/app/ui/coffrex_runner.h"

#include <QApplication>
#include <QPointer>

#include "coffrex/app/logic/account.h"
#include "coffrex/app/logic/service_link.h"
#include "coffrex/app/logic/single_instance.h"
#include "coffrex/app/logic/start_fields.h"
#include "coffrex/app/ui/coffrex_style.h"
#include "coffrex/app/ui/main_dialog.h"
#include "platform/gbk_text.h"

namespace coffrex {
namespace {

// The text that ends a failed start; empty when the link is up.
QString OpenFailureText(const ServiceLink::OpenResult& result) {
    switch (result.link) {
        case net::LinkResult::kOk:
            return {};
        case net::LinkResult::kLoginFailed:
            if (!result.refusal.isEmpty()) return result.refusal;
            break;
        case net::LinkResult::kReceiveThreadFailed:
            return QStringLiteral("不能建立接收线程!");
        case net::LinkResult::kSendThreadFailed:
            return QStringLiteral("不能建立发送线程!");
        default:
            break;
    }
    return QStringLiteral("连接服务器失败，请稍候再试!");
}

}  // namespace

int RunServiceCentre(const QString& fieldsLine, const QString& webBase) {
    const StartFields fields = ParseStartFields(fieldsLine);

    SingleInstance::Outcome outcome;
    const auto instance = SingleInstance::Claim(
        InstanceName(QApplication::applicationName(), fields.userNumberText), &outcome);
    if (!instance) return 0;  // the running one for this user has been asked to come forward

    QObject lifetime;  // the link's lost report is delivered while this exists
    QPointer<MainDialog> dialog;
    ServiceLink link(&lifetime, [&dialog] {
        // The box first, then the end of the program.
        ShowStop(dialog, QStringLiteral("失去与服务器连接，请重新连接！"));
        if (dialog) dialog->reject();
    });
    const ServiceLink::OpenResult opened =
        link.Open(fields.host.toStdString(), fields.portNumber(), fields.userNumber(),
                  ToGbk(fields.userName), ToGbk(fields.password));
    if (opened.link != net::LinkResult::kOk) {
        ShowWarning(nullptr, OpenFailureText(opened));
        return 1;
    }

    Account account(fields);
    MainDialog main(PageContext{account, link, webBase}, fields.firstPage());
    dialog = &main;
    QObject::connect(instance.get(), &SingleInstance::raiseRequested, &main,
                     &MainDialog::BringToFront);
    main.Start();
    main.exec();
    link.Close();
    return 0;
}

}  // namespace coffrex
