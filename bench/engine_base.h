// What the benchmark engines share: each engine's FindAll from its own Find.
#pragma once

#include "bench/peer_engines.h"

namespace vexora::bench {

// Gives each engine its FindAll from its own Find without a virtual call per match, so that the
// loop costs every engine the same.
template <typename Self>
class EngineBase : public Engine {
  public:
    Outcome Find(const std::string& text, size_t at, Span& span) final {
        return static_cast<Self*>(this)->FindAt(text, at, span);
    }
    Tally FindAll(const std::string& text) final {
        Tally tally;
        size_t at = 0;
        Span span;
        while (at <= text.size()) {
            const Outcome outcome = static_cast<Self*>(this)->FindAt(text, at, span);
            if (outcome != Outcome::Match) {
                tally.error = outcome == Outcome::Error;
                break;
            }
            ++tally.count;
            tally.length += static_cast<long>(span.end - span.start);
            at = span.end > span.start ? span.end : span.end + 1;
        }
        return tally;
    }
};

}  // namespace vexora::bench
