/*
 * Checks that a default-constructed score update message serializes to exactly three bytes.
 */
#include <gtest/gtest.h>

#include "tournament/protocol/client_messages.h"

using namespace TivProtoBroker;

TEST(Smoke, Builds) {
    MSG_ClientScoreUpdate m;
    ByteWriter w(100);
    m.Write(w);
    EXPECT_EQ(w.Length(), 3u);
}
