// ICU's regular expressions over UTF-8 text through UText, for the unicode rows only (ICU reads
// every subject as Unicode text, so bytes rows are left to the byte engines). Offsets are UTF-8
// byte offsets, ICU's native indexes for such a UText.
#include <unicode/uregex.h>
#include <unicode/utext.h>

#include "bench/engine_base.h"
#include "bench/optional_peers.h"

namespace vexora::bench {

namespace {

class IcuEngine final : public EngineBase<IcuEngine> {
  public:
    ~IcuEngine() override {
        Release();
        if (subject != nullptr) utext_close(subject);
    }
    const char* Name() const override { return "icu"; }
    bool Prepare(const char* pattern, Syntax syntax) override {
        Release();
        if (!syntax.unicode) return false;
        UErrorCode status = U_ZERO_ERROR;
        UText* source = utext_openUTF8(nullptr, pattern, -1, &status);
        regex = uregex_openUText(source, syntax.ignoreCase ? UREGEX_CASE_INSENSITIVE : 0, nullptr,
                                 &status);
        utext_close(source);
        if (U_FAILURE(status)) Release();
        return regex != nullptr;
    }
    Outcome FindAt(const std::string& text, size_t at, Span& span) {
        UErrorCode status = U_ZERO_ERROR;
        if (bound != text.data() || boundSize != text.size()) {
            subject =
                utext_openUTF8(subject, text.data(), static_cast<int64_t>(text.size()), &status);
            uregex_setUText(regex, subject, &status);
            bound = text.data();
            boundSize = text.size();
        }
        const bool found = uregex_find64(regex, static_cast<int64_t>(at), &status);
        if (U_SUCCESS(status) && !found) return Outcome::NoMatch;
        if (U_SUCCESS(status)) {
            span.start = static_cast<size_t>(uregex_start64(regex, 0, &status));
            span.end = static_cast<size_t>(uregex_end64(regex, 0, &status));
        }
        if (U_SUCCESS(status)) return Outcome::Match;
        errorText = u_errorName(status);
        return Outcome::Error;
    }

  private:
    void Release() {
        if (regex != nullptr) uregex_close(regex);
        regex = nullptr;
        bound = nullptr;
    }
    URegularExpression* regex = nullptr;
    UText* subject = nullptr;
    const char* bound = nullptr;
    size_t boundSize = 0;
};

}  // namespace

std::unique_ptr<Engine> MakeIcuEngine() {
    return std::make_unique<IcuEngine>();
}

}  // namespace vexora::bench
