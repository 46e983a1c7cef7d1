# Sourced by the scripts that build, package and test: the environment they and the tools they
# start need, whatever the caller's (even an empty one, env -i).
# The system's search path where none is exported (bash keeps its own default to itself).
[ -n "$(printenv PATH)" ] || export PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
# Wine takes the names of the files it makes (the Start-menu links, folders with Chinese names)
# and the programs' texts in the environment's character set, which is ASCII without a locale.
# Where that is not UTF-8 (no LANG, C, POSIX, another character set, a locale that is not
# installed), C.UTF-8, which every Debian has.
[ "$(locale charmap 2>/dev/null)" = UTF-8 ] || export LANG=C.UTF-8 LC_ALL=C.UTF-8
