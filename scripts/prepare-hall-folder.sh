#!/usr/bin/env bash
# Makes (or refreshes) the hall's installation folder: the tesselar and coffrex programs and
# the pictures and data files the hall reads beside itself. What the hall writes there (client.cfg, Dirconfig.ini,
# NoTalk.ini, XML*.cfg, download/) is left alone.
#   scripts/prepare-hall-folder.sh <builddir> <folder>
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: $0 <builddir> <folder>" >&2
  exit 2
fi
builddir=$1
folder=$2

program="$builddir/hall/tesselar"
if [ ! -x "$program" ]; then
  echo "prepare-hall-folder: no hall program at $program" >&2
  exit 1
fi
mkdir -p "$folder"
# A copy, not a link: the hall finds its files beside the program it runs as.
cp -f "$program" "$folder/tesselar.new"
mv -f "$folder/tesselar.new" "$folder/tesselar"
# The service centre lies beside the hall, which starts it from its own folder.
if [ -x "$builddir/coffrex/coffrex" ]; then
  cp -f "$builddir/coffrex/coffrex" "$folder/coffrex.new"
  mv -f "$folder/coffrex.new" "$folder/coffrex"
fi

assets="$builddir/data/assets/hall"
if [ ! -d "$assets" ]; then
  echo "prepare-hall-folder: no generated pictures in $assets; the hall runs without them" >&2
  exit 0
fi
for item in TabBack TreeItemBmp Faces LogPic; do
  if [ -d "$assets/$item" ]; then
    mkdir -p "$folder/$item"
    cp -rf "$assets/$item/." "$folder/$item/"
  fi
done
if [ -f "$assets/tablepos.ini" ]; then
  cp -f "$assets/tablepos.ini" "$folder/tablepos.ini"
fi
