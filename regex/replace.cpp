// Replace, ReplaceFirst and Split: texts made from the matches that FindAll walks, so they see
// exactly the matches it reports. The replacement text is read once per call into its pieces.
#include <limits>
#include <utility>

#include "regex/base/flags.h"
#include "regex/regex.h"

namespace vexora {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// One piece of a replacement text: bytes of it taken as they are, or a group's text.
struct Piece {
    int32_t group;  // -1: the bytes [begin, begin + count) of the replacement
    size_t begin;
    size_t count;
};

constexpr int32_t kLiteral = -1;
constexpr int32_t kNoGroup = std::numeric_limits<int32_t>::max();  // gives the empty text

// The group a ${...} names: digits are a number, anything else a name.
int32_t NamedGroup(const Regex& regex, std::string_view inside) {
    if (inside.empty()) return kNoGroup;
    int64_t number = 0;
    for (const char c : inside) {
        if (!IsDigit(c)) {
            const int32_t found = regex.GroupNumber(inside);
            return found >= 0 ? found : kNoGroup;
        }
        number = number * 10 + (c - '0');
        if (number > regex.GroupCount()) return kNoGroup;
    }
    return static_cast<int32_t>(number);
}

// $0-$99, ${name}, ${12} and $$; every other byte, a lone '$' included, stands for itself.
std::vector<Piece> ReadReplacement(const Regex& regex, std::string_view text) {
    std::vector<Piece> pieces;
    size_t literal = 0;  // where the bytes not yet taken begin
    auto takeLiteral = [&](size_t end) {
        if (end > literal) pieces.push_back({kLiteral, literal, end - literal});
    };
    for (size_t at = 0; at + 1 < text.size();) {
        if (text[at] != '$') {
            ++at;
            continue;
        }
        const char next = text[at + 1];
        if (next == '$') {
            takeLiteral(at + 1);  // the first '$' is kept, the second dropped
            at += 2;
            literal = at;
        } else if (IsDigit(next)) {
            takeLiteral(at);
            int32_t group = next - '0';
            at += 2;
            if (at < text.size() && IsDigit(text[at])) group = group * 10 + (text[at++] - '0');
            pieces.push_back({group, 0, 0});
            literal = at;
        } else if (next == '{') {
            const size_t close = text.find('}', at + 2);
            if (close == std::string_view::npos) {
                ++at;
                continue;
            }
            takeLiteral(at);
            pieces.push_back({NamedGroup(regex, text.substr(at + 2, close - at - 2)), 0, 0});
            at = close + 1;
            literal = at;
        } else {
            ++at;
        }
    }
    takeLiteral(text.size());
    return pieces;
}

void AppendReplacement(std::string& out, const Match& match, std::string_view replacement,
                       const std::vector<Piece>& pieces) {
    for (const Piece& piece : pieces) {
        if (piece.group == kLiteral) {
            out.append(replacement.substr(piece.begin, piece.count));
        } else if (const std::optional<std::string_view> text = match.Group(piece.group)) {
            out.append(*text);
        }
    }
}

// Split's fields from its separators in the subject's order: an empty separator where the
// last field began separates nothing, and the trailing empty fields go at the end.
class FieldCutter {
  public:
    explicit FieldCutter(std::string_view text) : subject(text) {}
    void Separator(size_t start, size_t end) {
        if (start == end && start == fieldStart) return;
        fields.push_back(subject.substr(fieldStart, start - fieldStart));
        fieldStart = end;
    }
    std::vector<std::string_view> Finish() {
        fields.push_back(subject.substr(fieldStart));
        while (!fields.empty() && fields.back().empty()) fields.pop_back();
        return std::move(fields);
    }

  private:
    std::string_view subject;
    std::vector<std::string_view> fields;
    size_t fieldStart = 0;
};

// The replacement over the first `most` matches of the range.
std::optional<std::string> ReplaceOver(const Regex& regex, MatchRange& range,
                                       std::string_view subject, std::string_view replacement,
                                       size_t most) {
    const std::vector<Piece> pieces = ReadReplacement(regex, replacement);
    const bool backwards = (regex.Flags() & RightToLeft) != 0;
    std::string out;
    if (!backwards) {
        // Forward, the matches come in the subject's order: each is replaced as it is found.
        size_t copied = 0;
        size_t count = 0;
        for (const Match& m : range) {
            out.append(subject.substr(copied, m.Start() - copied));
            AppendReplacement(out, m, replacement, pieces);
            copied = m.End();
            if (++count == most) break;
        }
        if (range.Stopped()) return std::nullopt;
        out.append(subject.substr(copied));
        return out;
    }
    // Right to left they come from the end: they are kept, then replaced in the subject's order.
    std::vector<Match> matches;
    for (const Match& m : range) {
        matches.push_back(m);
        if (matches.size() == most) break;
    }
    if (range.Stopped()) return std::nullopt;
    size_t copied = 0;
    for (auto m = matches.rbegin(); m != matches.rend(); ++m) {
        out.append(subject.substr(copied, m->Start() - copied));
        AppendReplacement(out, *m, replacement, pieces);
        copied = m->End();
    }
    out.append(subject.substr(copied));
    return out;
}

}  // namespace

std::string Regex::Replace(std::string_view subject, std::string_view replacement) const {
    MatchRange range = FindAll(subject);
    return ReplaceOver(*this, range, subject, replacement, 0).value_or(std::string(subject));
}

std::string Regex::ReplaceFirst(std::string_view subject, std::string_view replacement) const {
    MatchRange range = FindAll(subject);
    return ReplaceOver(*this, range, subject, replacement, 1).value_or(std::string(subject));
}

std::optional<std::string> Regex::Replace(std::string_view subject, std::string_view replacement,
                                          MatchContext& context) const {
    MatchRange range = FindAll(subject, context);
    return ReplaceOver(*this, range, subject, replacement, 0);
}

std::optional<std::string> Regex::ReplaceFirst(std::string_view subject,
                                               std::string_view replacement,
                                               MatchContext& context) const {
    MatchRange range = FindAll(subject, context);
    return ReplaceOver(*this, range, subject, replacement, 1);
}

std::vector<std::string_view> Regex::Split(std::string_view subject) const {
    if (subject.empty()) return {};
    FieldCutter cutter(subject);
    if ((Flags() & RightToLeft) == 0) {
        for (const vexora::Match& m : FindAll(subject)) cutter.Separator(m.Start(), m.End());
        return cutter.Finish();
    }
    // Right to left the separators come from the end; they are cut in the subject's order.
    std::vector<std::pair<size_t, size_t>> spans;
    for (const vexora::Match& m : FindAll(subject)) spans.emplace_back(m.Start(), m.End());
    for (auto span = spans.rbegin(); span != spans.rend(); ++span)
        cutter.Separator(span->first, span->second);
    return cutter.Finish();
}

}  // namespace vexora
