#!/usr/bin/env bash
# Writes a real-text corpus of about 30 MB for regex_peers from what a Debian machine has:
#   bench/make_corpus.sh [OUTPUT]        (default: build/corpus.txt)
# All of /usr/share/common-licenses, then 10 MB of man pages (every third page, the German,
# French, Russian, Spanish, Polish and Japanese ones first, so that the UTF-8 rows have
# letters outside ASCII to find), 10 MB of Debian changelogs and 10 MB of C headers. The files
# are taken in sorted order, so the same installed packages give the same corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
output=${1:-build/corpus.txt}
mkdir -p "$(dirname "$output")"
limit=$((10 * 1024 * 1024))
export LC_ALL=C

# Every third of the files named on standard input, decompressed when `unpack` is zcat.
every_third() { awk 'NR % 3 == 1'; }

# Copies the files named on standard input, through `unpack`, up to `limit` bytes.
take() {
    local unpack=$1
    while IFS= read -r file; do
        "$unpack" "$file" 2>/dev/null || true
    done | head -c "$limit"
}

{
    cat /usr/share/common-licenses/* 2>/dev/null || true
    {
        for lang in de fr ru es pl ja; do
            ls /usr/share/man/"$lang"/man*/*.gz 2>/dev/null | sort | every_third
        done
        ls /usr/share/man/man*/*.gz 2>/dev/null | sort | every_third
    } | take zcat
    ls /usr/share/doc/*/changelog*.gz 2>/dev/null | sort | take zcat
    ls /usr/include/*.h /usr/include/*/*.h /usr/include/*/*/*.h 2>/dev/null | sort | take cat
} >"$output"
echo "$output: $(wc -c <"$output") bytes"
