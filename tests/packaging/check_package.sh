#!/usr/bin/env bash
# Builds the .deb from the built tree, unpacks it into a temporary root and checks what a desktop
# and a user meet there: the programs start, the desktop entry, metainfo, icons and man pages are
# valid and agree with each other and with the programs.
# usage: check_package.sh BUILD_DIR APP_ID VERSION SHOTS_EXECUTABLE
set -uo pipefail

build=$1 app_id=$2 version=$3 shots=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# --- the package -------------------------------------------------------------------------------
if ! cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log" >&2
  echo "FAIL: cpack could not build the package" >&2
  exit 1
fi
debs=("$work"/out/*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
  ls -R "$work/out" >&2
  echo "FAIL: expected exactly one .deb" >&2
  exit 1
fi
deb=${debs[0]}

[ "$(dpkg-deb -f "$deb" Package)" = kavendum ] || fail "package name is not kavendum"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version is not $version"
[ "$(dpkg-deb -f "$deb" Architecture)" = "$(dpkg --print-architecture)" ] || fail "package architecture"

# Depends: shlibdeps must have run (the Qt and C libraries we link show up with versions), ffmpeg
# is there by name, and every entry names a package this set-up machine really has.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
IFS=',' read -r -a entries <<<"$depends"
names=()
for entry in "${entries[@]}"; do
  names+=("$(sed -e 's/([^)]*)//g' -e 's/[[:space:]]//g' <<<"$entry")")
done
has_dependency() {
  local wanted=$1 name alt
  for name in "${names[@]}"; do
    IFS='|' read -r -a alts <<<"$name"
    for alt in "${alts[@]}"; do [ "$alt" = "$wanted" ] && return 0; done
  done
  return 1
}
for wanted in ffmpeg libc6 libqt6core6 libqt6gui6 libqt6qml6 libqt6quick6; do
  has_dependency "$wanted" || fail "Depends lacks $wanted"
done
grep -Eq 'libqt6core6 \(>= [0-9]' <<<"$depends" || fail "Depends has no versioned libqt6core6: shlibdeps did not run"
# Installed packages and the virtual ones they provide (shlibdeps names Qt's ABI packages).
installed=$(dpkg-query -W -f='${db:Status-Abbrev}|${Package}, ${Provides}\n' | sed -n 's/^ii *|//p' |
  tr ',' '\n' | sed -e 's/([^)]*)//g' -e 's/[[:space:]]//g' -e 's/:.*//' | sort -u)
for name in "${names[@]}"; do
  IFS='|' read -r -a alts <<<"$name"
  found=no
  for alt in "${alts[@]}"; do
    grep -qx -- "$alt" <<<"$installed" && found=yes
  done
  [ $found = yes ] || fail "dependency '$name' is not an installed package here"
done

# --- what it installs --------------------------------------------------------------------------
root=$work/root
dpkg-deb -x "$deb" "$root" || { echo "FAIL: dpkg-deb -x" >&2; exit 1; }
usr=$root/usr

programs=(kavendum kavendum-cli)
# Command-line programs: their man pages must cover their --help.
command_line=(kavendum-cli)
if [ -x "$build/bin/kavendum-server" ]; then
  programs+=(kavendum-server)
  command_line+=(kavendum-server)
fi
man_pages=("${programs[@]}")
desktop=$usr/share/applications/$app_id.desktop
metainfo=$usr/share/metainfo/$app_id.metainfo.xml
expected=("$desktop" "$metainfo" "$usr/share/icons/hicolor/scalable/apps/$app_id.svg")
for program in "${programs[@]}"; do expected+=("$usr/bin/$program"); done
for page in "${man_pages[@]}"; do expected+=("$usr/share/man/man1/$page.1.gz"); done
for size in 16 24 32 48 64 128 256 512; do expected+=("$usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png"); done
for file in "${expected[@]}"; do
  [ -f "$file" ] || fail "not installed: ${file#"$root"}"
done

# The server brings what it renders with and the unit that runs it as an unprivileged service.
if [ -x "$build/bin/kavendum-server" ]; then
  grep -q 'chromium-headless-shell' <<<"$(dpkg-deb -f "$deb" Recommends)" || fail "Recommends lacks chromium-headless-shell"
  unit=$usr/lib/systemd/system/kavendum-server.service
  if [ -f "$unit" ]; then
    grep -qx 'DynamicUser=yes' "$unit" || fail "the server's unit does not run it with DynamicUser="
    grep -q '^ExecStart=/usr/bin/kavendum-server ' "$unit" || fail "the server's unit does not start the installed program"
  else
    fail "not installed: /usr/lib/systemd/system/kavendum-server.service"
  fi
fi

# Every PNG must be a PNG of the size its folder claims.
for png in "$usr"/share/icons/hicolor/*x*/apps/*.png; do
  [ -f "$png" ] || continue
  folder=$(basename "$(dirname "$(dirname "$png")")")
  signature=$(od -An -tx1 -N8 "$png" | tr -d ' \n')
  read -r w1 w2 w3 w4 h1 h2 h3 h4 < <(od -An -tu1 -j16 -N8 "$png")
  width=$(((w1 << 24) | (w2 << 16) | (w3 << 8) | w4))
  height=$(((h1 << 24) | (h2 << 16) | (h3 << 8) | h4))
  [ "$signature" = 89504e470d0a1a0a ] || fail "${png#"$root"} is not a PNG"
  [ "${width}x${height}" = "$folder" ] || fail "${png#"$root"} is ${width}x${height}, not $folder"
done

# --- desktop entry and metainfo ----------------------------------------------------------------
if [ -f "$desktop" ]; then
  desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the desktop entry"
  entry() { sed -n "s/^$1=//p" "$desktop" | head -n1; }
  [ "$(entry Icon)" = "$app_id" ] || fail "desktop entry Icon is '$(entry Icon)', not $app_id"
  exec_program=$(entry Exec | awk '{print $1}')
  [ -x "$usr/bin/$exec_program" ] || fail "desktop entry Exec '$exec_program' is not an installed program"
  for category in AudioVideo Video AudioVideoEditing; do
    grep -Eq "^Categories=(.*;)?$category;" "$desktop" || fail "desktop entry lacks category $category"
  done
fi
if [ -f "$metainfo" ]; then
  appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects the metainfo"
  # Checks the installed tree as a whole: the launchable desktop entry and the icon it names.
  appstreamcli validate-tree --no-net "$root" || fail "appstreamcli rejects the installed tree"
  grep -q "<id>$app_id</id>" "$metainfo" || fail "metainfo id is not $app_id"
  grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
    fail "metainfo does not launch $app_id.desktop"
  newest=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo" | head -n1)
  [ "$newest" = "$version" ] || fail "newest release in the metainfo is '$newest', not $version"
  for binary in $(sed -n 's/.*<binary>\(.*\)<\/binary>.*/\1/p' "$metainfo"); do
    [ -x "$usr/bin/$binary" ] || fail "metainfo provides $binary, which is not installed"
  done
  # Screenshots carry kavendum-shots file names, so a renamed scenario shows up here.
  scenarios=$("$shots" --list) || fail "kavendum-shots --list failed"
  shots_named=$(sed -n 's/.*<image[^>]*>.*\/\([^/<]*\)<\/image>.*/\1/p' "$metainfo")
  [ -n "$shots_named" ] || fail "metainfo lists no screenshots"
  for file in $shots_named; do
    scenario=$(sed -E 's/-(desktop|narrow)\.png$//' <<<"$file")
    if [ "$scenario" = "$file" ] || ! grep -qx -- "$scenario" <<<"$scenarios"; then
      fail "screenshot $file is not a kavendum-shots picture"
    fi
  done
fi

# --- the programs, run from the unpacked root --------------------------------------------------
for program in "${programs[@]}"; do
  [ -x "$usr/bin/$program" ] || continue
  missing=$(ldd "$usr/bin/$program" | grep 'not found')
  [ -z "$missing" ] || fail "$program misses libraries: $missing"
  run_path=$(readelf -d "$usr/bin/$program" | grep -E 'RPATH|RUNPATH')
  [ -z "$run_path" ] || fail "$program carries a run path: $run_path"
done
if [ -x "$usr/bin/kavendum-cli" ]; then
  help=$("$usr/bin/kavendum-cli" --help) || fail "installed kavendum-cli --help failed"
  grep -q '^Usage: kavendum-cli' <<<"$help" || fail "installed kavendum-cli --help prints no usage"
  "$usr/bin/kavendum-cli" no-such-command >/dev/null 2>&1
  [ $? -eq 2 ] || fail "installed kavendum-cli does not reject an unknown command with status 2"
fi

# Each man page must be clean roff; a command-line program's must name every command and option
# its --help names.
for page in "${man_pages[@]}"; do
  file=$usr/share/man/man1/$page.1.gz
  [ -f "$file" ] || continue
  warnings=$(zcat "$file" | groff -man -ww -z -Tutf8 2>&1)
  [ -z "$warnings" ] || fail "$page.1 has roff warnings: $warnings"
  text=$(zcat "$file" | sed -e 's/\\-/-/g' -e 's/\\f[BIRP]//g')
  [[ " ${command_line[*]} " == *" $page "* ]] && [ -x "$usr/bin/$page" ] || continue
  page_help=$("$usr/bin/$page" --help 2>&1)
  for option in $(grep -oE -- '--[a-z][a-z-]*' <<<"$page_help" | sort -u); do
    grep -qF -- "$option" <<<"$text" || fail "$page.1 does not describe $option"
  done
  # Commands are the lines of --help indented by exactly two spaces under "Commands:".
  for command in $(sed -n '/^Commands:/,/^[^ ]/s/^  \([a-z][a-z-]*\)\b.*/\1/p' <<<"$page_help"); do
    grep -qE "^$command( |$)" <<<"$text" || fail "$page.1 does not describe the $command command"
  done
done

if [ $failures -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "package $(basename "$deb") checked"
