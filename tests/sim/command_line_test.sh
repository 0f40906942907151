#!/bin/sh
# The simulator as a user starts it: bad arguments name the problem and exit with code 2, a
# run prints its seed so that it can be repeated.
sim=$1
status=0
expect_bad() {
  message=$1
  shift
  "$sim" "$@" >/dev/null 2>err.txt
  code=$?
  if [ "$code" -ne 2 ] || ! grep -qF -- "$message" err.txt || ! grep -q '^usage:' err.txt; then
    echo "tavumo-sim $*: exit code $code, expected 2 and \"$message\":"
    cat err.txt
    status=1
  fi
}
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
cd "$dir" || exit 1
expect_bad "unknown option '--bogus'" --bogus
expect_bad "unknown option '--rounds=10'" --rounds=10
expect_bad "unexpected argument 'stray'" --rounds 3 stray
expect_bad "missing value after --seed" --seed
expect_bad "--rounds must be from 1 to 2147483647, not 0" --rounds 0
expect_bad "--mode is classic or joker, not 'nonsense'" --mode nonsense

"$sim" --help >out.txt 2>&1 || { echo "--help failed"; status=1; }
grep -q '^usage:' out.txt || { echo "--help printed no usage"; status=1; }

"$sim" --rounds 3 --mode joker --seed 4242 >out.txt 2>&1 || { echo "a run failed:"; status=1; }
grep -q '^seed: *4242$' out.txt || { echo "the summary names no seed:"; cat out.txt; status=1; }
exit $status
