// Match and MatchRange: the results of Regex::Find and Regex::FindAll, read as string_views of
// the caller's subject. Covered by tests/regex/match_test.cpp.
//
//   vexora::Regex date("(?<year>\\d{4})-(\\d\\d)");
//   for (const vexora::Match& m : date.FindAll(text))
//       use(m.Text(), m.Group("year"), m.Group(1));
//
// A Match borrows the subject and the compiled tree of the Regex that found it (it reads group
// names from the tree): both must outlive it. The tree lives while a Regex holds it, that
// Regex or a copy of it; compiling a Regex again or clearing it lets go of its tree. Offsets are
// byte offsets into the subject.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>

#include "regex/base/api.h"
#include "regex/base/buffer.h"
#include "regex/base/match_context.h"

namespace vexora {

class CompiledRegex;
class Regex;

// One match: where it lies and where its groups lie. Group 0 is the whole match.
class VEXORA_API Match {
  public:
    size_t Start() const { return static_cast<size_t>(spans[2]); }
    size_t End() const { return static_cast<size_t>(spans[3]); }
    std::string_view Text() const { return subject.substr(Start(), End() - Start()); }

    // The text of group `group`, or nothing when the group took no part in the match or the
    // pattern has no such group.
    std::optional<std::string_view> Group(int group) const;
    // The text of the group with this name (names compare without regard to ASCII case), or
    // nothing when the group took no part or no group has the name.
    std::optional<std::string_view> Group(std::string_view name) const;
    // The highest group number of the pattern; 0 when it has no groups.
    int GroupCount() const { return spans[1]; }

    // The match in the engine's MatchResult form, for code written against that interface.
    // (MatchResult is this type, IntBuffer.)
    const IntBuffer& Result() const { return spans; }

  private:
    friend class Regex;
    friend class MatchRange;
    Match() = default;  // only searches make matches: every Match has found something

    const CompiledRegex* compiled = nullptr;  // the Regex's compiled state
    std::string_view subject;
    IntBuffer spans;
};

// Every match of a pattern in a subject, for range-for. A search starts where the previous
// match ended, one byte further on after an empty match; so an empty match right where a
// non-empty one ended is reported, and x* over axxb gives (0,0) (1,3) (3,3) (4,4). In
// right-to-left mode the matches come from the end of the subject towards its start, by the
// same rule mirrored. The range keeps one MatchContext and one Match and reuses their storage
// from step to step, so once they have grown a step allocates nothing. Iterators refer to the
// range: it must stay in place while they are in use. begin() starts the walk again.
class VEXORA_API MatchRange {
  public:
    class Iterator {
      public:
        using iterator_category = std::input_iterator_tag;
        using iterator_concept = std::input_iterator_tag;
        using value_type = Match;
        using difference_type = std::ptrdiff_t;
        using reference = const Match&;
        using pointer = const Match*;

        Iterator() = default;
        const Match& operator*() const { return range->current; }
        const Match* operator->() const { return &range->current; }
        Iterator& operator++() {
            range->Advance();
            return *this;
        }
        void operator++(int) { ++*this; }
        friend bool operator==(const Iterator& it, std::default_sentinel_t) { return it.AtEnd(); }

      private:
        friend class MatchRange;
        explicit Iterator(MatchRange* owner) : range(owner) {}
        bool AtEnd() const { return range == nullptr || range->done; }
        MatchRange* range = nullptr;
    };

    Iterator begin();
    std::default_sentinel_t end() const { return {}; }

    // Whether the walk ended because a search ran out of its context's step budget or memory
    // limit (only a caller's context has them) rather than at the last match.
    bool Stopped() const { return stopped; }

  private:
    friend class Regex;
    // With `external`, the searches run through that context (the caller's) instead of the
    // range's own.
    MatchRange(const CompiledRegex* pattern, std::string_view text,
               MatchContext* external = nullptr);
    void Advance();  // the next match after `current`, or done
    MatchContext& Context() { return external != nullptr ? *external : context; }

    const CompiledRegex* compiled;  // null for a Regex without a tree
    std::string_view subject;
    MatchContext context;
    MatchContext* external = nullptr;
    Match current;
    int32_t next = 0;  // where the next search starts
    bool done = true;
    bool stopped = false;
    bool walking = false;  // a search of the walk has run
};

}  // namespace vexora
