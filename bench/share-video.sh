#!/usr/bin/env bash
# Shares one large video through ShareIntake and compares the share's wall
# time with cp of the same file, and reports the host's peak resident memory.
# Usage: bench/share-video.sh [SIZE_MIB]   (default 1024)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
size_mib=${1:-1024}
"$root/scripts/setup"
dpkg-query -W -f='${Status}' time 2>/dev/null | grep -q "install ok installed" || {
  [[ $(id -u) -eq 0 ]] && apt-get install -y -qq time || sudo apt-get install -y -qq time; }
NINJA_TARGETS=ShareIntake "$root/scripts/build" plain >/dev/null
share="$root/build/plain/ShareIntake/ShareIntake"

work=$(mktemp -d "${TMPDIR:-/tmp}/morvi-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
video="$work/big.mov"
echo "making a ${size_mib} MiB video file..."
head -c $((size_mib * 1024 * 1024)) /dev/urandom > "$video"
sync

measure() { # prints "seconds peak_kib"
  /usr/bin/time -f "%e %M" -o "$work/time" "$@" >/dev/null
  cat "$work/time"
}

# Warm the page cache the same way for both.
cat "$video" > /dev/null
read -r cp_s cp_kib < <(measure cp "$video" "$work/copy.mov")
rm -f "$work/copy.mov"
read -r share_s share_kib < <(measure "$share" --container "$work/container" "$video")
cmp -s "$video" "$work/container/sharedVideo.mp4" || { echo "the stored video differs from the source" >&2; exit 1; }

# A small share, to show that peak memory does not grow with the file.
head -c $((1024 * 1024)) /dev/urandom > "$work/small.mov"
read -r _ small_kib < <(measure "$share" --container "$work/container2" "$work/small.mov")

awk -v cs="$cp_s" -v ck="$cp_kib" -v ss="$share_s" -v sk="$share_kib" -v mk="$small_kib" -v mib="$size_mib" 'BEGIN {
  ratio = (ss > 0) ? cs / ss : 0;
  printf "cp:          %6.2f s  peak %7.1f MiB\n", cs, ck / 1024;
  printf "ShareIntake: %6.2f s  peak %7.1f MiB  (%d MiB video)\n", ss, sk / 1024, mib;
  printf "ShareIntake: peak %7.1f MiB for a 1 MiB video\n", mk / 1024;
  printf "throughput relative to cp: %.2f (target at least 0.90)\n", ratio;
  printf "peak memory growth with size: %.1f MiB\n", (sk - mk) / 1024;
}'
