#pragma once
// The game-service page: per-game statistics and their reset for silver, and the item lists.
#include <QString>
#include <QStringList>
#include <vector>

#include "coffrex/app/logic/account.h"
#include "coffrex/app/logic/message_view.h"
#include "coffrex/app/logic/service_requests.h"
#include "net/packet.h"

namespace coffrex::items {

enum class ResetKind { kScore = 1, kRating = 2, kEscapes = 3 };

struct GameStats {
    int game = 0;
    QString name;
    int score = 0, rating = 0, escapes = 0;
};
struct ShopRow {
    QString name, price, use, number;
};
struct OwnRow {
    QString name, count;
};

class ItemsView : public MessageView {
  public:
    virtual void ShowGames(const QStringList& names, int selected) = 0;
    virtual void ShowStats(const QString& score, const QString& rating, const QString& escapes) = 0;
    virtual void SetResetButtonsVisible(bool visible) = 0;
    virtual void ShowShopItems(const std::vector<ShopRow>& rows) = 0;
    virtual void ShowOwnItems(const std::vector<OwnRow>& rows) = 0;
    // A page of the centre's web server (path from the server's root).
    virtual void OpenCentrePage(const QString& path) = 0;
};

class ItemsController {
  public:
    ItemsController(Account& account, RequestSink& sink, ItemsView& view);

    void Start();  // reset buttons hidden until the statistics arrive
    void AskStatistics();
    void AskShopItems();
    void AskOwnItems();
    void ChooseGame(int index);
    void Reset(ResetKind kind);
    void HandlePacket(const net::Packet& packet);

    const std::vector<GameStats>& games() const { return games_; }

  private:
    void showChosen();

    Account& account_;
    RequestSink& sink_;
    ItemsView& view_;
    std::vector<GameStats> games_;
    int chosen_ = -1;
};

}  // namespace coffrex::items
