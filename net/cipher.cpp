/*
 * Converts a byte count into whole 8-byte blocks and runs them in place through the XTEA path that
 * XteaFastestPath() selects. EncipherStoredField and DecipherStoredField apply this to a
 * remembered login's field with the packet key.
 */
#include "net/cipher.h"

#include "net/xtea.h"
#include "net/xtea_paths.h"

namespace net {
namespace {

// Rounds up, so n = 9 gives (9 + 7) / 8 = 2 blocks, and n <= 0 gives 0 so nothing is touched.
size_t BlockCount(int n) { return n <= 0 ? 0 : (size_t(n) + kXteaBlockSize - 1) / kXteaBlockSize; }

}  // namespace

int EncipherBlocks(uint8_t* area, const CipherKey& key, int n) {
    XteaEncipherOn(XteaFastestPath(), area, key.k, BlockCount(n));
    return 1;
}

int DecipherBlocks(uint8_t* area, const CipherKey& key, int n) {
    XteaDecipherOn(XteaFastestPath(), area, key.k, BlockCount(n));
    return 1;
}

// The field's 48 bytes make exactly six whole blocks, so no partial block is processed.
void EncipherStoredField(uint8_t* area) { EncipherBlocks(area, kPacketKey, kStoredFieldSize); }

void DecipherStoredField(uint8_t* area) { DecipherBlocks(area, kPacketKey, kStoredFieldSize); }

}  // namespace net
