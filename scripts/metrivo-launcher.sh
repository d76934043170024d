#!/bin/sh
# Starts METRIVO from its own folder, so the program folder and the working folder are the same
# (question files, ladder files and music are looked up below the working folder).
cd "$(dirname "$(readlink -f "$0")")" || exit 1
exec ./metrivo "$@"
