#!/usr/bin/env bash
# cups-pdf's post-processing step: a text copy of each printed PDF, moved
# into place only when complete, so a reader never sees half of it.
set -eu
pdftotext -layout "$1" "$1.part" && mv "$1.part" "$1.txt"
