// Dump(): a compiled tree as one line of text, so grammar tests compare a pattern with its
// expected tree in a single row, e.g. "[+-]?" -> "greedy(0,1){set{+ -}}".
//
//   emp  %7 (shared slot 7)  lit{ab} ilit rlit  set{a-z _ %7} nset rset  posix{alpha} nposix
//   seq{a b} rseq  alt{a|b}  cap1{body} rcap1  greedy(1,max){x} lazy poss exact(3){x}
//   ^ $ ^m $m \b \B \G  ref{1} iref rref  look{x} nlook  atomic{x}
//   cond(1){yes|no} cond{condition}{yes|no} ('-' for a missing branch)  recurse(1) recurse(1,-)
#pragma once

#include <string>

#include "regex/search/compiled_regex.h"
#include "regex/regex.h"

namespace vexora::testing {

std::string Dump(const CompiledRegex& regex);
std::string DumpNode(const CompiledRegex& regex, const RegexNode* node);
std::string Dump(const Regex& regex);
std::string DumpNode(const Regex& regex, const RegexNode* node);

}  // namespace vexora::testing
