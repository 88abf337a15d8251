// Rust's regex crate in byte mode (`regex::bytes::Regex`), through the C interface that
// bench/rust_regex builds. Bytes rows turn Unicode off, so \w, \b, \s, \d and case folding are
// ASCII as in our engine; unicode rows turn it on. It has no back-references and no
// look-around: such patterns do not compile.
#include <cstring>

#include "bench/engine_base.h"
#include "bench/optional_peers.h"

extern "C" {
struct VexoraRustRegex;
VexoraRustRegex* vexora_rust_regex_new(const char* pattern, size_t length, int ignoreCase,
                                       int unicode);
int vexora_rust_regex_find_at(const VexoraRustRegex* regex, const unsigned char* haystack,
                              size_t length, size_t at, size_t* start, size_t* end);
void vexora_rust_regex_free(VexoraRustRegex* regex);
}

namespace vexora::bench {

namespace {

class RustEngine final : public EngineBase<RustEngine> {
  public:
    ~RustEngine() override { vexora_rust_regex_free(regex); }
    const char* Name() const override { return "rust"; }
    bool Prepare(const char* pattern, Syntax syntax) override {
        vexora_rust_regex_free(regex);
        regex = vexora_rust_regex_new(pattern, std::strlen(pattern), syntax.ignoreCase ? 1 : 0,
                                      syntax.unicode ? 1 : 0);
        return regex != nullptr;
    }
    Outcome FindAt(const std::string& text, size_t at, Span& span) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
        if (!vexora_rust_regex_find_at(regex, bytes, text.size(), at, &span.start, &span.end))
            return Outcome::NoMatch;
        return Outcome::Match;
    }

  private:
    VexoraRustRegex* regex = nullptr;
};

}  // namespace

std::unique_ptr<Engine> MakeRustEngine() {
    return std::make_unique<RustEngine>();
}

}  // namespace vexora::bench
