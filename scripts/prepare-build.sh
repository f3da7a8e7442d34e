# Sourced by the test scripts: installs the packages, points ccache at the shared cache and sets
# `root` (the checkout) and `jobs` (KVO_JOBS, by default every core).
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/install-deps.sh"
export CCACHE_BASEDIR="$root"
# Without the build folder in the hash, so that a clone at another path hits the cache too.
export CCACHE_NOHASHDIR=1
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/kvo-ccache}"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"
jobs="${KVO_JOBS:-$(nproc)}"
