#!/usr/bin/env bash
# The user's paths against reference tools, side by side in one run, as ratios (ours / reference;
# below 1 is faster). Builds Release in build/bench, generates its inputs in a temporary folder
# (about 700 MB of free space) and removes them afterwards. Neither CI nor the tests run it.
#
#   bench/run.sh              every path
#   bench/run.sh manyfiles    only the many small files in one folder
#   KVO_JOBS=2 bench/run.sh   build with 2 jobs (default 3)
#
# Each time is the best of three runs, as wall-clock seconds and as processor seconds (user and
# system) of the work; on a shared machine the processor ratio is the steadier one.
set -euo pipefail
only="${1:-}"
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/bench"
export CCACHE_BASEDIR="$root"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/kvo-ccache}"
for tool in zip unzip xmllint bc /usr/bin/time; do
    command -v "$tool" >/dev/null || { echo "bench/run.sh needs $tool" >&2; exit 1; }
done
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKVO_BUILD_BENCH=ON -DKVO_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j "${KVO_JOBS:-3}" --target bench_userpaths bench_installpage kvo_payload >/dev/null
bench="$build/bench/bench_userpaths"
installpage="$build/bench/bench_installpage"

work=$(mktemp -d "${TMPDIR:-/tmp}/kvo-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

# "wall cpu" of an outside command (its children included).
timed() {
    /usr/bin/time -f "%e %U %S" -o "$work/time" "$@" >/dev/null 2>&1 || true
    awk '{printf "%.3f %.3f\n", $1, $2 + $3}' "$work/time"
}
# "wall cpu" of one of our commands, as it measures itself.
ours() { "$@" | awk '{print $1, $2}'; }
# The best of three "wall cpu" pairs, each column on its own.
best() {
    local w="" c="" pair
    for _ in 1 2 3; do
        pair=$("$@")
        read -r pw pc <<<"$pair"
        if [ -z "$w" ] || (( $(echo "$pw < $w" | bc -l) )); then w=$pw; fi
        if [ -z "$c" ] || (( $(echo "$pc < $c" | bc -l) )); then c=$pc; fi
    done
    echo "$w $c"
}
ratio() { echo "scale=2; $1 / $2" | bc -l | sed 's/^\./0./'; }
row() {
    local ow oc rw rc
    read -r ow oc <<<"$2"
    read -r rw rc <<<"$4"
    printf '%-36s %7.2f %7.2f   %-36s %7.2f %7.2f   %5s %5s\n' "$1" "$ow" "$oc" "$3" "$rw" "$rc" \
        "$(ratio "$ow" "$rw")" "$(ratio "$oc" "$rc")"
}

if [ -z "$only" ]; then
    echo "Generating the payload (400 files, every entry encrypted by kvo_payload) ..."
    "$bench" payload "$work/files" "$work/payload.ini"
    printf 'stub' >"$work/stub"
    "$build/tools/kvo_payload" --stub "$work/stub" --folder "$work/files" --script "$work/payload.ini" \
        --output "$work/installer" >/dev/null
    echo "payload: $(du -sm "$work/files" | cut -f1) MB in 400 files; installer $(du -m "$work/installer" | cut -f1) MB"
    echo
    printf '%-36s %7s %7s   %-36s %7s %7s   %11s\n' "path" "wall" "cpu" "reference" "wall" "cpu" "ratio w / c"

    ours_extract() { rm -rf "$work/out"; ours "$bench" extract "$work/installer" "$work/out"; }
    # unzip takes one password per run, and the payload has one per file: its reference is an
    # Info-ZIP archive of the same files under one password, unpacked by one run.
    (cd "$work/files" && zip -q -r -P reference "$work/reference.zip" .)
    unzip_extract() { rm -rf "$work/unz"; timed unzip -o -q -P reference "$work/reference.zip" -d "$work/unz"; }
    bound() { ours "$bench" bound "$work/installer"; }
    t_ours=$(best ours_extract)
    t_unzip=$(best unzip_extract)
    t_bound=$(best bound)
    row "extract (installer's path)" "$t_ours" "unzip -o -q -P (Info-ZIP archive)" "$t_unzip"
    row "" "$t_ours" "decrypt+inflate+CRC, in memory" "$t_bound"
    if diff -r "$work/files" "$work/out" >/dev/null && diff -r "$work/files" "$work/unz" >/dev/null; then
        echo "  extracted files are byte-identical to the sources (ours and unzip's)"
    else
        echo "  EXTRACTED FILES DIFFER FROM THE SOURCES"
    fi
    rm -rf "$work/out"
    # The program without widgets, and beside it the same program doing nothing: the difference
    # is what the extraction itself holds.
    /usr/bin/time -f "%M" -o "$work/rss" "$bench" extract "$work/installer" "$work/out" >/dev/null
    /usr/bin/time -f "%M" -o "$work/rss.idle" "$bench" idle >/dev/null
    rss=$(cat "$work/rss")
    idle=$(cat "$work/rss.idle")
    echo "  peak RSS of the extraction: $rss KiB for $(du -sm "$work/files" | cut -f1) MB; the same program" \
        "doing nothing: $idle KiB; the extraction adds $((rss - idle)) KiB"
    rm -rf "$work/out" "$work/unz"

    xml="$work/array.xml"
    "$bench" xmlwrite "$xml" 300000 >/dev/null
    ours_write() { ours "$bench" xmlwrite "$xml" 300000; }
    ours_read() { ours "$bench" xmlread "$xml"; }
    lint_write() { timed xmllint -o "$work/lint.xml" "$xml"; }
    lint_read() { timed xmllint --noout "$xml"; }
    t_write=$(best ours_write)
    t_lint_write=$(best lint_write)
    t_read=$(best ours_read)
    t_lint_read=$(best lint_read)
    echo
    echo "Array XML: $(du -m "$xml" | cut -f1) MB, 300,000 elements (times of ours without building or releasing the tree)"
    row "write through Archive::writeArray" "$t_write" "xmllint -o (parse and write)" "$t_lint_write"
    row "read through Archive::readArray" "$t_read" "xmllint --noout" "$t_lint_read"

    echo
    echo "Array against std::unordered_map, the same keys in the same process (processor seconds):"
    printf '%10s %10s %10s %6s %10s %10s %6s\n' elements append map ratio lookup map ratio
    for n in 1000 10000 100000 1000000; do
        read -r aa ma al ml _ < <("$bench" scaling "$n")
        printf '%10d %10.4f %10.4f %6s %10.4f %10.4f %6s\n' "$n" "$aa" "$ma" "$(ratio "$aa" "$ma")" \
            "$al" "$ml" "$(ratio "$al" "$ml")"
    done

    echo
    echo "Saving a deep working copy of a ZIP (shadow flag): one folder nested N deep, a file at the bottom."
    echo "The reference zips the same tree; Info-ZIP zip reaches its files by whole paths, so it stops below 4096 bytes."
    printf '%8s %-30s %7s %7s   %-22s %7s %7s   %11s   %s\n' levels path wall cpu reference wall cpu "ratio w / c" "cpu / previous"
    previous=""
    for levels in 500 1000 2000 4000; do
        rm -rf "$work/deep" "$work/deep.zip" "$work/deepref.zip"
        "$bench" deepzip "$work/deep.zip" "$work/deep" "$levels" >/dev/null
        commit() { ours "$bench" shadowcommit "$work/deep.zip"; }
        t_commit=$(best commit)
        if [ "$levels" -le 2000 ]; then
            zipref() { rm -f "$work/deepref.zip"; (cd "$work/deep" && timed zip -q -r "$work/deepref.zip" .); }
            t_ref=$(best zipref)
        else
            t_ref="0 0"
        fi
        read -r cw cc <<<"$t_commit"
        read -r rw rc <<<"$t_ref"
        growth="-"
        if [ -n "$previous" ] && (( $(echo "$previous > 0" | bc -l) )); then growth=$(ratio "$cc" "$previous"); fi
        if [ "$levels" -le 2000 ]; then
            printf '%8d %-30s %7.2f %7.2f   %-22s %7.2f %7.2f   %5s %5s   %s\n' "$levels" "commit (shadow ZIP)" "$cw" "$cc" \
                "zip -q -r (the tree)" "$rw" "$rc" "$(ratio "$cw" "$rw")" "$(ratio "$cc" "$rc")" "$growth"
        else
            printf '%8d %-30s %7.2f %7.2f   %-22s %7s %7s   %11s   %s\n' "$levels" "commit (shadow ZIP)" "$cw" "$cc" \
                "(path too long for zip)" "-" "-" "-" "$growth"
        fi
        previous=$cc
    done
    echo "  linear growth: each doubling of the depth about doubles the processor time"
    rm -rf "$work/deep" "$work/deep.zip" "$work/deepref.zip"

fi

if [ -n "$only" ] && [ "$only" != manyfiles ]; then
    echo "bench/run.sh: no such part: $only" >&2
    exit 2
fi
printf 'stub' >"$work/stub"
echo
echo "Many small files into one folder, through the installation page's writes and through file streams"
echo "(the file functions, as the extraction writes), beside unzip of the same files."
printf '%8s %-30s %7s %7s   %-22s %7s %7s   %11s   %s\n' files path wall cpu reference wall cpu "ratio w / c" "cpu per file / previous"
previous=""
previous_streams=""
for files in 2000 16000; do
    rm -rf "$work/many" "$work/many.ini" "$work/many.installer" "$work/many.zip"
    "$bench" manyfiles "$work/many" "$work/many.ini" "$files"
    "$build/tools/kvo_payload" --stub "$work/stub" --folder "$work/many" --script "$work/many.ini" \
        --output "$work/many.installer" >/dev/null
    (cd "$work/many" && zip -q -r -P reference "$work/many.zip" .)
    # The page on the (offscreen) screen, repainted as the user sees it.
    install_many() { rm -rf "$work/out"; ours "$installpage" "$work/many.installer" "$work/out" shown 2>/dev/null; }
    streams_many() { rm -rf "$work/out"; ours "$bench" extract "$work/many.installer" "$work/out"; }
    unzip_many() { rm -rf "$work/unz"; timed unzip -o -q -P reference "$work/many.zip" -d "$work/unz"; }
    t_streams=$(best streams_many)
    if ! diff -r "$work/many" "$work/out" >/dev/null; then echo "  EXTRACTED FILES DIFFER FROM THE SOURCES"; fi
    t_install=$(best install_many)
    t_unzip=$(best unzip_many)
    if ! diff -r "$work/many" "$work/out" >/dev/null; then echo "  INSTALLED FILES DIFFER FROM THE SOURCES"; fi
    read -r iw ic <<<"$t_install"
    read -r uw uc <<<"$t_unzip"
    per_file=$(echo "$ic / $files" | bc -l)
    growth="-"
    if [ -n "$previous" ]; then growth=$(ratio "$per_file" "$previous"); fi
    printf '%8d %-30s %7.2f %7.2f   %-22s %7.2f %7.2f   %5s %5s   %s\n' "$files" "install (one folder, shown)" "$iw" "$ic" \
        "unzip -o -q -P" "$uw" "$uc" "$(ratio "$iw" "$uw")" "$(ratio "$ic" "$uc")" "$growth"
    previous=$per_file
    read -r sw sc <<<"$t_streams"
    per_file=$(echo "$sc / $files" | bc -l)
    growth="-"
    if [ -n "$previous_streams" ]; then growth=$(ratio "$per_file" "$previous_streams"); fi
    printf '%8d %-30s %7.2f %7.2f   %-22s %7.2f %7.2f   %5s %5s   %s\n' "$files" "file streams (one folder)" "$sw" \
        "$sc" "unzip -o -q -P" "$uw" "$uc" "$(ratio "$sw" "$uw")" "$(ratio "$sc" "$uc")" "$growth"
    previous_streams=$per_file
done
echo "  goal: the cost per file does not grow with the folder (about 1 from 2,000 to 16,000 files)"
rm -rf "$work/many" "$work/many.ini" "$work/many.installer" "$work/many.zip" "$work/out" "$work/unz"
