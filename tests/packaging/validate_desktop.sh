#!/usr/bin/env bash
# Validates the menu entry and the AppStream metainfo with the desktop's own tools, and checks that
# they name each other and the icon the install provides.
# Usage: validate_desktop.sh DESKTOP_FILE METAINFO_FILE
set -euo pipefail

desktop=$1
metainfo=$2
for tool in desktop-file-validate appstreamcli; do
    if ! command -v $tool >/dev/null; then
        echo "skipped: no $tool (desktop-file-utils and appstream are needed)"
        exit 77
    fi
done
fail() {
    echo "desktop files failed: $*"
    exit 1
}

# desktop-file-validate exits 0 after hints; an error or a warning is a failure here.
report=$(desktop-file-validate "$desktop" 2>&1) || fail "$report"
echo "$report"
if grep -Eq ': (error|warning):' <<<"$report"; then
    fail "desktop-file-validate: $report"
fi
appstreamcli validate --no-net --explain "$metainfo" || fail "appstreamcli rejects $metainfo"

id=$(basename "$desktop" .desktop)
grep -qx "Icon=$id" "$desktop" || fail "the entry's icon is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "the metainfo does not launch $id.desktop"
grep -q "<id>$id</id>" "$metainfo" || fail "the metainfo's id is not $id"
echo "valid: $(basename "$desktop") and $(basename "$metainfo")"
