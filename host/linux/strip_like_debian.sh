#!/bin/sh
# objcopy as CPack calls it for the debug-symbol package, stripping each binary as Debian's own
# packaging does: besides the symbols, the compiler's version notes (.comment, .note), which
# nothing reads at run time.
if [ "$1" = "--strip-unneeded" ]; then
  shift
  exec objcopy --strip-unneeded --remove-section=.comment --remove-section=.note "$@"
fi
exec objcopy "$@"
