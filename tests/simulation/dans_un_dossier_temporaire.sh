#!/bin/sh
# Runs a command in a fresh scratch directory, removed afterwards, and
# returns its status: the tools write RAPPORT.TXT in the current directory.
set -u
dossier=$(mktemp -d "${TMPDIR:-/tmp}/trivole-simulation.XXXXXX") || exit 1
trap 'rm -rf "$dossier"' EXIT
cd "$dossier" || exit 1
"$@"
statut=$?
exit "$statut"
