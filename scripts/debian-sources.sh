# shellcheck shell=bash
# Sourced by the scripts that fetch from Debian: where this machine's apt
# gets Debian from, read from its own configuration at run time, so no file
# of ours names a mirror and a machine with another mirror (or a local one)
# uses that.
#   zentaro_debian_mirror            the archive URI of this machine's release
#   zentaro_private_apt DIR          a private apt state in DIR with the
#                                    machine's entries as source entries;
#                                    sets zentaro_apt_options for apt-get
#
# Nothing here changes the machine's apt configuration or its lists.

# apt's own reading of every sources file (one-line and deb822 alike): the
# entry whose suite is this machine's release and which has the main
# component is Debian's archive, not its security or updates suites.
zentaro_debian_mirror() {
  local codename mirror
  codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
  [ -n "$codename" ] || { echo "debian-sources: no VERSION_CODENAME in /etc/os-release" >&2; return 1; }
  # shellcheck disable=SC2016  # $(REPO_URI) is apt's field, not the shell's
  mirror=$(apt-get indextargets --no-release-info --format '$(REPO_URI)' \
             'Created-By: Packages' "Release: $codename" 'Component: main' | sort -u | head -n 1)
  [ -n "$mirror" ] || { echo "debian-sources: apt has no entry for $codename main" >&2; return 1; }
  echo "${mirror%/}"
}

# Every enabled entry of the machine's sources, turned into a source entry
# with its options kept (Signed-By above all), in files of DIR that only the
# options below make apt read. A deb822 stanza becomes one of type deb-src
# whatever its types were, and a one-line "deb" line a "deb-src" one while
# the machine's own "deb-src" lines are left out, so no entry appears twice.
zentaro_private_apt() {
  local dir=$1 list parts file
  eval "$(apt-config shell list Dir::Etc::sourcelist/f parts Dir::Etc::sourceparts/d)"
  mkdir -p "$dir/sources.list.d" "$dir/lists/partial" "$dir/cache/archives/partial"
  dir=$(cd "$dir" && pwd)  # apt takes a relative Dir:: path below /etc/apt
  : >"$dir/sources.list.d/machine.list"
  : >"$dir/sources.list.d/machine.sources"
  for file in "$list" "$parts"*.list; do
    [ -f "$file" ] || continue
    sed -nE 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$file" >>"$dir/sources.list.d/machine.list"
  done
  for file in "$parts"*.sources; do
    [ -f "$file" ] || continue
    sed -E 's/^Types:.*/Types: deb-src/I' "$file" >>"$dir/sources.list.d/machine.sources"
    echo >>"$dir/sources.list.d/machine.sources"  # a blank line ends the file's last stanza
  done
  # Lists and caches private too: apt's own stay as the machine keeps them,
  # and an apt-get run by someone else meanwhile is neither blocked nor changed.
  # shellcheck disable=SC2034  # read by the caller
  zentaro_apt_options=(
    -o "Dir::Etc::SourceList=$dir/sources.list"
    -o "Dir::Etc::SourceParts=$dir/sources.list.d"
    -o "Dir::State::Lists=$dir/lists"
    -o "Dir::Cache=$dir/cache"
  )
}
