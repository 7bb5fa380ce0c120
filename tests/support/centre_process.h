#pragma once
// Starts the stand-in centre on free loopback ports for an end-to-end test and stops it.
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace test_support {

class CentreProcess {
  public:
    CentreProcess() = default;
    ~CentreProcess();  // stops the centre
    CentreProcess(const CentreProcess&) = delete;
    CentreProcess& operator=(const CentreProcess&) = delete;

    // Starts `program` with a fresh data folder and the given assets; waits up to `timeoutMs`
    // for its "centre ready login=<port> web=<port>" line. False (with errorText) on failure.
    bool start(const QString& program, const QString& assetsDir, int timeoutMs = 20000);
    void stop();

    int loginPort() const { return loginPort_; }
    int webPort() const { return webPort_; }
    QString webBase() const { return QStringLiteral("http://127.0.0.1:%1").arg(webPort_); }
    QString dataDir() const { return data_ ? data_->path() : QString(); }
    const QString& errorText() const { return error_; }

  private:
    std::unique_ptr<QProcess> process_;
    std::unique_ptr<QTemporaryDir> data_;
    int loginPort_ = 0, webPort_ = 0;
    QString error_;
};

}  // namespace test_support
