#pragma once
// The user's values for this run: taken from the start fields, then changed only by the
// server's replies (a new silver balance, a bought membership, a changed profile). The main
// dialog's header follows the two signals.
#include <QObject>
#include <QString>

#include "coffrex/app/logic/start_fields.h"

namespace coffrex {

class Account : public QObject {
    Q_OBJECT
  public:
    explicit Account(const StartFields& fields, QObject* parent = nullptr);

    int userNumber() const { return userNumber_; }
    const QString& userName() const { return userName_; }
    const QString& password() const { return password_; }
    qint64 silver() const { return silver_; }
    int tier() const { return tier_; }
    const QString& expiry() const { return expiry_; }
    int sex() const { return sex_; }
    int face() const { return face_; }

    // A balance the server reported.
    void setSilver(qint64 silver);
    // A membership the server confirmed.
    void setMembership(int tier, const QString& expiry);
    // A profile the server accepted.
    void setProfile(int sex, int face);
    // The safe box's balance the server reported (unknown until then).
    void setSafeBoxSilver(qint64 silver);
    bool safeBoxKnown() const { return safeBoxKnown_; }
    qint64 safeBoxSilver() const { return safeBoxSilver_; }

  signals:
    void silverChanged();
    void tierChanged(int tier);
    void safeBoxChanged();

  private:
    int userNumber_;
    QString userName_, password_;
    qint64 silver_;
    int tier_;
    QString expiry_;
    bool tierFieldZero_;  // the start field was the text "0": no expiry to show yet
    int sex_, face_;
    bool safeBoxKnown_ = false;
    qint64 safeBoxSilver_ = 0;
    friend QString HeaderExpiry(const Account&);
};

// "普通玩家", "蓝钻会员", ... for tiers 0 to 4; an empty text for anything else.
QString TierName(int tier);
// The header's expiry: "(无)" while the tier start field is the text "0" and no membership has
// been bought since, the expiry text otherwise.
QString HeaderExpiry(const Account& account);

// The name the single-instance lock and the raise socket use: program name + user number,
// upper-cased.
QString InstanceName(const QString& programName, const QString& userNumberText);

}  // namespace coffrex
