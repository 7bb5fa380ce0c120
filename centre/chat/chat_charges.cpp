/*
 * Charges a user for one paid chat line inside a single database transaction: a held item of the
 * given number is used up first, otherwise the price is taken from the wallet, added to the
 * house's chat total and logged. The lambda fills `out` as it goes, so every early return leaves
 * `paid` false and `silver` at whatever balance was read.
 */
#include "centre/chat/chat_charges.h"

#include "centre/store/database.h"

namespace centre {

ChatCharge ChatCharges::charge(int32_t user, int32_t item, int64_t price, const char* kind) {
    ChatCharge out;
    db_.transaction([&] {
        Statement wallet = db_.prepare("SELECT silver FROM accounts WHERE number = ?1");
        wallet.bind(1, int64_t{user});
        // No account row: refused with `silver` still 0.
        if (!wallet.step()) return;
        out.silver = wallet.integer(0);

        Statement items =
            db_.prepare("SELECT count FROM own_items WHERE number = ?1 AND item = ?2");
        items.bind(1, int64_t{user}).bind(2, int64_t{item});
        if (items.step() && items.integer(0) > 0) {
            db_.prepare("UPDATE own_items SET count = count - 1 WHERE number = ?1 AND item = ?2")
                .bind(1, int64_t{user})
                .bind(2, int64_t{item})
                .run();
            // Runs after the decrement, so a count of 1 drops to 0 and the row is removed; larger
            // counts keep their row.
            db_.prepare("DELETE FROM own_items WHERE number = ?1 AND item = ?2 AND count <= 0")
                .bind(1, int64_t{user})
                .bind(2, int64_t{item})
                .run();
            out.paid = out.usedItem = true;
            return;
        }
        // The balance checked is the one just read inside the transaction, e.g. 1,500 silver
        // against a 2,000 price is refused and reports 1,500.
        if (out.silver < price) return;
        db_.prepare("UPDATE accounts SET silver = silver - ?2 WHERE number = ?1")
            .bind(1, int64_t{user})
            .bind(2, price)
            .run();
        db_.prepare(
               "INSERT INTO house_silver (kind, silver) VALUES ('chat', ?1) "
               "ON CONFLICT(kind) DO UPDATE SET silver = silver + excluded.silver")
            .bind(1, price)
            .run();
        db_.prepare("INSERT INTO money_log (kind, number, amount) VALUES (?1, ?2, ?3)")
            .bind(1, kind)
            .bind(2, int64_t{user})
            .bind(3, price)
            .run();
        out.paid = true;
        // Computed from the balance read above rather than re-read: 7,000 silver less a 5,000
        // price reports 2,000.
        out.silver -= price;
    });
    return out;
}

}  // namespace centre
