/*
 * Runs the centre program as a child process for tests, giving it a fresh data folder and port 0
 * for every listener. It then parses the login and web ports it reports in its merged output.
 * start stops any earlier run first. stop terminates the child, then kills it after a grace
 * period.
 */
#include "tests/support/centre_process.h"

#include <QDeadlineTimer>
#include <QRegularExpression>

namespace test_support {

CentreProcess::~CentreProcess() { stop(); }

bool CentreProcess::start(const QString& program, const QString& assetsDir, int timeoutMs) {
    stop();
    data_ = std::make_unique<QTemporaryDir>();
    process_ = std::make_unique<QProcess>();
    process_->setProcessChannelMode(QProcess::MergedChannels);
    process_->start(
        program, {QStringLiteral("--data"), data_->path(), QStringLiteral("--assets"), assetsDir,
                  QStringLiteral("--login-port"), QStringLiteral("0"), QStringLiteral("--web-port"),
                  QStringLiteral("0"), QStringLiteral("--chat-port"), QStringLiteral("0"),
                  QStringLiteral("--game-port-base"), QStringLiteral("0"),
                  QStringLiteral("--service-port"), QStringLiteral("0")});
    if (!process_->waitForStarted(timeoutMs)) {
        error_ = QStringLiteral("centre did not start: ") + process_->errorString();
        return false;
    }
    // Output builds up in seen and is matched again each round, because the ready line may arrive
    // in pieces. A process that exits early ends the loop.
    static const QRegularExpression ready(QStringLiteral("centre ready login=(\\d+) web=(\\d+)"));
    QByteArray seen;
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        if (process_->state() == QProcess::NotRunning) break;
        process_->waitForReadyRead(100);
        seen += process_->readAllStandardOutput();
        const auto m = ready.match(QString::fromUtf8(seen));
        if (m.hasMatch()) {
            loginPort_ = m.captured(1).toInt();
            webPort_ = m.captured(2).toInt();
            // Keep draining what the centre prints so that a full pipe never blocks it.
            QProcess* p = process_.get();
            // The context object is p itself, so the connection ends when stop destroys the
            // process.
            QObject::connect(p, &QProcess::readyReadStandardOutput, p,
                             [p] { p->readAllStandardOutput(); });
            return true;
        }
    }
    error_ = QStringLiteral("centre not ready; output: ") + QString::fromUtf8(seen);
    return false;
}

void CentreProcess::stop() {
    if (!process_) return;
    if (process_->state() != QProcess::NotRunning) {
        process_->terminate();
        // If terminate brings no exit within 5 seconds, the child is killed and given up to 2
        // more.
        if (!process_->waitForFinished(5000)) {
            process_->kill();
            process_->waitForFinished(2000);
        }
    }
    process_.reset();
}

}  // namespace test_support
