#!/usr/bin/env bash
# Checks what `cmake --install` and the Debian package put on the desktop:
#   - an install into a scratch DESTDIR holds the program, the desktop entry,
#     the MIME package and the icons, and desktop-file-validate accepts the entry;
#   - with XDG_DATA_HOME at the installed share folder, update-mime-database and
#     xdg-mime (and gio) map a file of every extension of the MIME package to
#     its type, but not the upper-case spelling, which the editor refuses;
#     and xdg-mime names the editor's entry as the default for every type the
#     entry claims (and for no other);
#   - CPack builds the .deb, whose control data and contents list the entry, the
#     MIME package, the icons and the program, and lintian finds no error in it.
#
# Usage: tests/packaging/check-desktop-integration.sh [BUILD_DIR]   (default build/release)
# The build folder must be configured; the script builds what it installs.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build/release}" && pwd)
package=telm-plavion-editor

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

for tool in desktop-file-validate update-desktop-database update-mime-database xdg-mime mimetype gio \
            cpack dpkg-deb dpkg-shlibdeps python3; do
  command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/install-deps.sh" >&2; exit 2; }
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

echo "== Build what the install takes"
cmake --build "$build" --target plavion-editor plavion-desktop-files plavion-package-docs >/dev/null

echo "== Install into a scratch DESTDIR"
DESTDIR="$scratch/root" cmake --install "$build" --prefix /usr >/dev/null
usr="$scratch/root/usr"
share="$usr/share"
entry="$share/applications/$package.desktop"
mime_package="$share/mime/packages/$package.xml"
for f in "$usr/bin/$package" "$entry" "$mime_package"; do
  [ -f "$f" ] && pass "installed ${f#"$scratch/root"}" || fail "not installed: ${f#"$scratch/root"}"
done
[ -x "$usr/bin/$package" ] || fail "the program is not executable"

echo "== desktop-file-validate"
if validation=$(desktop-file-validate "$entry" 2>&1) && [ -z "$validation" ]; then
  pass "desktop-file-validate: no errors, no warnings"
else
  fail "desktop-file-validate: ${validation:-exit status}"
fi

# The entry's program and icon must be what the install put there.
exec_program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
icon=$(sed -n 's/^Icon=//p' "$entry")
[ -x "$usr/bin/$exec_program" ] && pass "Exec=$exec_program is the installed program" \
  || fail "Exec=$exec_program is not in $usr/bin"
for size in 16 22 24 32 48 64 128 256; do
  [ -f "$share/icons/hicolor/${size}x${size}/apps/$icon.png" ] || fail "no ${size}x${size} icon $icon"
done

echo "== MIME types and the default application"
# Only the scratch install and the freedesktop base types are visible, so a
# package of the editor installed on this machine cannot stand in for it.
mkdir -p "$scratch/system/mime/packages" "$scratch/config" "$scratch/home" "$scratch/files"
cp /usr/share/mime/packages/freedesktop.org.xml "$scratch/system/mime/packages/"
export XDG_DATA_HOME="$share" XDG_DATA_DIRS="$scratch/system" \
       XDG_CONFIG_HOME="$scratch/config" XDG_CONFIG_DIRS="$scratch/config" \
       HOME="$scratch/home" XDG_CURRENT_DESKTOP=X-Generic
update-mime-database "$scratch/system/mime"
update-mime-database "$share/mime"
update-desktop-database "$share/applications"

# type, glob and icon of every type in the MIME package; the types the entry claims.
python3 - "$mime_package" >"$scratch/types" <<'EOF'
import sys, xml.etree.ElementTree as ET
ns = {"m": "http://www.freedesktop.org/standards/shared-mime-info"}
for t in ET.parse(sys.argv[1]).getroot().findall("m:mime-type", ns):
    for g in t.findall("m:glob", ns):
        print(t.get("type"), g.get("pattern"), t.find("m:icon", ns).get("name"))
EOF
claimed=";$(sed -n 's/^MimeType=//p' "$entry")"

gio_type() { gio info -a standard::content-type "$1" | sed -n 's/^ *standard::content-type: //p'; }

types=0
claimed_types=0
while read -r type glob doc_icon; do
  types=$((types + 1))
  extension=${glob#\*}
  # Some bytes that no magic rule knows; the .ostr archive starts as a ZIP does,
  # as the real one is, and must still be taken by its extension.
  sample="$scratch/files/sample$extension"
  case "$extension" in
    .ostr) printf 'PK\003\004\024\000\000\000' >"$sample" ;;
    *) printf 'TELM\001\002\003' >"$sample" ;;
  esac
  upper="$scratch/files/SAMPLE$(echo "$extension" | tr '[:lower:]' '[:upper:]')"
  cp "$sample" "$upper"

  found=$(xdg-mime query filetype "$sample")
  # GLib, which most file managers ask, honours the globs' letter case: the
  # editor takes a file from outside only with its extension in lower case.
  found_by_gio=$(gio_type "$sample")
  found_upper=$(gio_type "$upper")
  default=$(xdg-mime query default "$type")
  if [ "$found" != "$type" ]; then
    fail "$extension: xdg-mime query filetype says '$found', not $type"
  elif [ "$found_by_gio" != "$type" ]; then
    fail "$extension: gio says '$found_by_gio', not $type"
  elif [ "$found_upper" = "$type" ]; then
    fail "${extension^^}: gio says $type, but the editor refuses that spelling"
  elif [[ "$claimed" == *";$type;"* ]]; then
    claimed_types=$((claimed_types + 1))
    [ "$default" = "$package.desktop" ] && pass "$extension -> $type -> $default" \
      || fail "$type: xdg-mime query default says '$default', not $package.desktop"
  else
    [ -z "$default" ] && pass "$extension -> $type (read through the step sequencer's menus; not claimed)" \
      || fail "$type is not in the entry, yet xdg-mime query default says '$default'"
  fi
  for size in 16 22 24 32 48 64 128 256; do
    [ -f "$share/icons/hicolor/${size}x${size}/mimetypes/$doc_icon.png" ] || fail "$type: no ${size}x${size} icon $doc_icon"
  done
done <"$scratch/types"
entry_types=$(tr ';' '\n' <<<"$claimed" | grep -c . || true)
echo "$types types in the MIME package, $claimed_types of them claimed by the entry (which lists $entry_types)"
[ "$types" -gt 0 ] || fail "the MIME package has no types"
[ "$claimed_types" -eq "$entry_types" ] || fail "the entry claims types the MIME package does not define"
unset XDG_DATA_HOME XDG_DATA_DIRS XDG_CONFIG_HOME XDG_CONFIG_DIRS XDG_CURRENT_DESKTOP
HOME="$scratch/home"

echo "== Debian package"
cpack --config "$build/CPackConfig.cmake" -B "$scratch/package" >"$scratch/cpack.log" 2>&1 \
  || { cat "$scratch/cpack.log"; fail "cpack failed"; }
deb=$(ls "$scratch"/package/*.deb 2>/dev/null | head -n 1)
if [ -z "$deb" ]; then
  fail "no .deb was made"
else
  echo "-- dpkg-deb --info $(basename "$deb")"
  dpkg-deb --info "$deb" | tee "$scratch/info"
  depends=$(sed -n 's/^ Depends: //p' "$scratch/info")
  # libc6 and librtmidi6 come only from dpkg-shlibdeps reading the program.
  [[ "$depends" == *"libc6 (>="* && "$depends" == *librtmidi6* ]] && pass "Depends comes from dpkg-shlibdeps" \
    || fail "Depends lacks what dpkg-shlibdeps finds: $depends"
  [[ "$depends" == *libfontconfig1* ]] && pass "Depends has fontconfig, which finds faces for letters the embedded ones lack" \
    || fail "Depends lacks libfontconfig1: $depends"
  recommends=$(sed -n 's/^ Recommends: //p' "$scratch/info")
  [[ "$recommends" == *fonts-noto-cjk* ]] && pass "Recommends fonts-noto-cjk, the faces for CJK names beyond the embedded Japanese one" \
    || fail "Recommends lacks fonts-noto-cjk: $recommends"
  dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -Eq '(^|/)(preinst|postinst|prerm|postrm)$' \
    && fail "the package has maintainer scripts; the caches are refreshed by dpkg triggers" \
    || pass "no maintainer scripts: the triggers of shared-mime-info, desktop-file-utils and the icon theme refresh the caches"

  echo "-- dpkg-deb --contents (the desktop's share of it)"
  dpkg-deb --contents "$deb" | awk '{print $6}' | sed 's|^\./|/|' | grep -v '/$' | sort >"$scratch/contents"
  grep -E "bin/|applications/|mime/packages/|icons/" "$scratch/contents"
  (cd "$scratch/root" && find usr -type f -path 'usr/share/icons/*' | sed 's|^|/|' | sort) >"$scratch/icons"
  for f in "/usr/bin/$package" "/usr/share/applications/$package.desktop" "/usr/share/mime/packages/$package.xml"; do
    grep -qx "$f" "$scratch/contents" && pass "package holds $f" || fail "package lacks $f"
  done
  missing_icons=$(comm -23 "$scratch/icons" "$scratch/contents")
  [ -z "$missing_icons" ] && pass "package holds all $(wc -l <"$scratch/icons") icons" \
    || fail "package lacks icons: $missing_icons"

  if command -v lintian >/dev/null; then
    echo "-- lintian"
    lintian_status=0
    lintian --fail-on error "$deb" >"$scratch/lintian" 2>&1 || lintian_status=$?
    grep -v "running with root privileges" "$scratch/lintian" || true
    if [ "$lintian_status" -ne 0 ] || grep -q '^E:' "$scratch/lintian"; then
      fail "lintian reports errors"
    else
      pass "lintian: no errors"
    fi
  else
    echo "lintian is not installed: skipped"
  fi
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "All desktop integration checks passed."
