//! A C interface to `regex::bytes::Regex` for the benchmarks: compile a pattern, search a byte
//! haystack from an offset (the bytes before it still count for `\b` and `^`), free the pattern.

use regex::bytes::{Regex, RegexBuilder};
use std::os::raw::{c_char, c_int};

/// Compiles `pattern` (`length` bytes, UTF-8); null when the crate rejects it or the bytes are
/// not UTF-8. With `unicode` zero, `\w`, `\b`, `\s`, `\d` and case folding are ASCII-only and
/// `.` matches any byte but `\n`; otherwise they follow Unicode and `.` matches one UTF-8
/// character.
#[no_mangle]
pub extern "C" fn vexora_rust_regex_new(
    pattern: *const c_char,
    length: usize,
    ignore_case: c_int,
    unicode: c_int,
) -> *mut Regex {
    if pattern.is_null() {
        return std::ptr::null_mut();
    }
    let bytes = unsafe { std::slice::from_raw_parts(pattern as *const u8, length) };
    let text = match std::str::from_utf8(bytes) {
        Ok(text) => text,
        Err(_) => return std::ptr::null_mut(),
    };
    // Large limits, so that a pattern of thousands of words compiles and its lazy DFA is not
    // starved; the crate's defaults are sized for untrusted patterns.
    match RegexBuilder::new(text)
        .unicode(unicode != 0)
        .case_insensitive(ignore_case != 0)
        .size_limit(1 << 30)
        .dfa_size_limit(1 << 28)
        .build()
    {
        Ok(regex) => Box::into_raw(Box::new(regex)),
        Err(_) => std::ptr::null_mut(),
    }
}

/// The leftmost-first match in `haystack` starting at or after `at`: 1 with its bounds in
/// `start` and `end`, 0 when there is none.
#[no_mangle]
pub extern "C" fn vexora_rust_regex_find_at(
    regex: *const Regex,
    haystack: *const u8,
    length: usize,
    at: usize,
    start: *mut usize,
    end: *mut usize,
) -> c_int {
    let regex = unsafe { &*regex };
    let bytes = if length == 0 {
        &[][..]
    } else {
        unsafe { std::slice::from_raw_parts(haystack, length) }
    };
    match regex.find_at(bytes, at) {
        Some(found) => {
            unsafe {
                *start = found.start();
                *end = found.end();
            }
            1
        }
        None => 0,
    }
}

#[no_mangle]
pub extern "C" fn vexora_rust_regex_free(regex: *mut Regex) {
    if !regex.is_null() {
        drop(unsafe { Box::from_raw(regex) });
    }
}
