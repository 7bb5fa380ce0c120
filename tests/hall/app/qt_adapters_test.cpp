// Packets and link losses reported on network threads reach the user-interface thread, and
// are dropped once their target is gone.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>
#include <atomic>
#include <thread>

#include "hall/app/logic/qt_link_observer.h"
#include "common/logic/qt_packet_receiver.h"
#include "tests/support/spin.h"

using hall::app::QtLinkObserver;
using common::QtPacketReceiver;

namespace {

std::atomic<int> g_freed{0};

class CountedPacket : public net::Packet {
  public:
    ~CountedPacket() override { ++g_freed; }
};

void DeliverFromAnotherThread(QtPacketReceiver& receiver, int type) {
    std::thread t([&] {
        auto p = std::make_unique<CountedPacket>();
        p->type = type;
        receiver.deliverPacket(std::move(p));
    });
    t.join();
}

TEST(QtPacketReceiver, HandsPacketsToTheTargetsThread) {
    QObject target;
    QThread* seenOn = nullptr;
    int seenType = 0;
    QtPacketReceiver receiver(&target, [&](std::unique_ptr<net::Packet> p) {
        seenOn = QThread::currentThread();
        seenType = p->type;
    });
    g_freed = 0;
    DeliverFromAnotherThread(receiver, 87);
    EXPECT_EQ(seenType, 0);  // not before the event loop runs
    ASSERT_TRUE(test_support::SpinUntil([&] { return seenType != 0; }, 5000));
    EXPECT_EQ(seenType, 87);
    EXPECT_EQ(seenOn, QThread::currentThread());
    EXPECT_EQ(g_freed, 1);  // the handler's packet is freed after it
}

TEST(QtPacketReceiver, DropsPacketsWhoseTargetIsGone) {
    int handled = 0;
    auto target = std::make_unique<QObject>();
    QtPacketReceiver receiver(target.get(), [&](std::unique_ptr<net::Packet>) { ++handled; });
    g_freed = 0;
    DeliverFromAnotherThread(receiver, 1);  // queued, then the target goes
    target.reset();
    DeliverFromAnotherThread(receiver, 2);  // after the target went
    QCoreApplication::processEvents();
    EXPECT_EQ(handled, 0);
    EXPECT_EQ(g_freed, 2);  // neither packet leaks
}

TEST(QtLinkObserver, ReportsLossesOnTheTargetsThread) {
    QObject target;
    QThread* gameOn = nullptr;
    int chat = 0;
    QtLinkObserver observer(
        &target, [&] { gameOn = QThread::currentThread(); }, [&] { ++chat; });
    std::thread t([&] {
        observer.GameLinkLost();
        observer.ChatLinkLost();
    });
    t.join();
    ASSERT_TRUE(test_support::SpinUntil([&] { return gameOn && chat == 1; }, 5000));
    EXPECT_EQ(gameOn, QThread::currentThread());
}

}  // namespace
