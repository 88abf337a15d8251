// The peers built in only when the benchmark build found them: Rust's regex crate (through the
// C interface of bench/rust_regex), Hyperscan and ICU. Without one its factory gives null.
#pragma once

#include <memory>

#include "bench/peer_engines.h"

namespace vexora::bench {

#ifdef VEXORA_BENCH_HAVE_RUST
std::unique_ptr<Engine> MakeRustEngine();
#else
inline std::unique_ptr<Engine> MakeRustEngine() {
    return nullptr;
}
#endif

#ifdef VEXORA_BENCH_HAVE_HYPERSCAN
std::unique_ptr<Engine> MakeHyperscanEngine();
#else
inline std::unique_ptr<Engine> MakeHyperscanEngine() {
    return nullptr;
}
#endif

#ifdef VEXORA_BENCH_HAVE_ICU
std::unique_ptr<Engine> MakeIcuEngine();
#else
inline std::unique_ptr<Engine> MakeIcuEngine() {
    return nullptr;
}
#endif

}  // namespace vexora::bench
