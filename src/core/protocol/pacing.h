#pragma once
// Every pause the program makes while it talks to the central unit. The unit needs them
// between a frame and its reply and between blocks; they are made through the cable's clock
// (link/clock.h), so that a unit that answers at once costs no waiting.

#include "link/clock.h"

namespace velx::device::pacing {

// Protocol: after a frame before reading the reply; the version query waits longer.
inline constexpr int kAfterFrameMs = 3;
inline constexpr int kAfterVersionFrameMs = 10;
// Display texts: after a text-read frame before the 7-byte reply.
inline constexpr int kAfterTextReadFrameMs = 10;
// Protocol: between the checked reads that wait for a block write's acknowledge.
inline constexpr int kBetweenAckChecksMs = 20;

// Settings write: after every try of a block, another pause after a failed try, after a
// stored block, and around the end-of-write frame.
inline constexpr int kAfterBlockWriteTryMs = 1;
inline constexpr int kAfterFailedBlockWriteMs = 10;
inline constexpr int kAfterWrittenBlockMs = 5;
inline constexpr int kBeforeEndOfWriteMs = 30;
inline constexpr int kAfterEndOfWriteMs = 10;

} // namespace velx::device::pacing
