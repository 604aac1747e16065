#!/usr/bin/env bash
# The Ansible module zeph.keyboard.zeph_template run by ansible-playbook as an
# administrator runs it, on this host, against the simulated keyboard KB-A on
# USB: what Ansible reports (the assert tasks of zeph_template.yml) and what
# the runs leave on disk (the keyboard's memory file, the backup folders).
# Usage: zeph_template_test.sh ZEPH_CLI HIDSIM_LIBRARY COLLECTION
set -u
zeph_cli=$(realpath "$1")
hidsim=$(realpath "$2")
collection=$(realpath "$3")
playbook=$(dirname "$(realpath "$0")")/zeph_template.yml
command -v ansible-playbook >/dev/null ||
    { echo "FAIL: ansible-playbook is missing (scripts/setup.sh installs ansible-core)"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Ansible's settings, temporary files and collections stay in the test's folder;
# the collection is the source folder itself. The keyboard's lock goes to
# locks/, and the port driver's socket is one nobody serves.
mkdir -p "$work/collections/ansible_collections/zeph" "$work/home" "$work/ansible-local" \
    "$work/ansible-remote" "$work/config/zeph" "$work/xdg" "$work/locks" "$work/keyboard" \
    "$work/logs" || exit 1
ln -s "$collection" "$work/collections/ansible_collections/zeph/keyboard"
: >"$work/ansible.cfg"
printf 'LockFolder=%s\nDriverSocket=%s\n' "$work/locks" "$work/nobody.sock" \
    >"$work/config/zeph/link.conf"
memory=$work/keyboard/mem.bin

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# --- The templates, made as a user makes them: new, export, edit the rows,
# import. Every key holds k but Q, so that a text of another length in Q moves
# the records of all the keys after it: the templates differ in most packages.
# FILE TEXT: a PX0480 template whose key Q holds TEXT.
template_with() {
    "$zeph_cli" new "$1" && "$zeph_cli" export "$1" "$work/rows.txt" &&
        grep -q $'^Q,\r$' "$work/rows.txt" &&
        sed -i -e "s/^Q,\r\$/Q,$2\r/" -e 's/^\([^,]*\),\r$/\1,k\r/' "$work/rows.txt" &&
        "$zeph_cli" import "$work/rows.txt" "$1"
}
template_with "$work/shop.tpl" abc || { echo "FAIL: cannot make shop.tpl"; exit 1; }
template_with "$work/former.tpl" ab || { echo "FAIL: cannot make former.tpl"; exit 1; }
# The package the keyboard of the "dropped" case drops (32 bytes each) must
# differ, or the verify could not tell.
dropped_package=3
cmp -s <(dd if="$work/shop.tpl" bs=32 skip=$dropped_package count=1 2>/dev/null) \
    <(dd if="$work/former.tpl" bs=32 skip=$dropped_package count=1 2>/dev/null) &&
    { echo "FAIL: shop.tpl and former.tpl are equal in package $dropped_package"; exit 1; }

# LINES: the simulated keyboard KB-A with these further lines in sim.conf.
keyboard() {
    printf 'serial=KB-A\nmemory=mem.bin\n%s' "$1" >"$work/keyboard/sim.conf"
}
# FILE: the keyboard's memory holds FILE.
holding() {
    cp "$1" "$memory"
}
# The memory file's identity: the simulator replaces it by a new file after a write.
stamp() {
    stat -c '%i %y' "$memory"
}

# CASE [OPTIONS]: runs the case's tasks of the playbook; its output goes to
# logs/CASE.log and is shown when it fails.
play() {
    local case=$1 backups=$work/backups/$1
    shift
    mkdir -p "$backups"
    (cd "$work" && HOME=$work/home ANSIBLE_CONFIG=$work/ansible.cfg \
        ANSIBLE_COLLECTIONS_PATH=$work/collections ANSIBLE_LOCAL_TEMP=$work/ansible-local \
        ANSIBLE_REMOTE_TEMP=$work/ansible-remote ANSIBLE_NOCOLOR=1 \
        timeout 600 ansible-playbook -c local -i localhost, "$playbook" --tags "$case" \
        -e "zeph_cli=$zeph_cli hidsim=$hidsim sim_conf=$work/keyboard/sim.conf" \
        -e "config_home=$work/config config_dirs=$work/xdg" \
        -e "src=$work/shop.tpl former=$work/former.tpl backup_dir=$backups" "$@") \
        >"$work/logs/$case.log" 2>&1 ||
        { fail "ansible-playbook --tags $case $*:" && cat "$work/logs/$case.log"; return 1; }
}
# CASE FILE...: the backup folder of the case holds one backup for each FILE,
# each of it, in the order they were made.
backups_are() {
    local case=$1 files
    shift
    mapfile -t files < <(ls -tr "$work/backups/$case")
    [[ ${#files[@]} -eq $# ]] ||
        { fail "$case: the backups are ${files[*]}, not $# file(s)"; return 1; }
    local i=0 file
    for file in "$@"; do
        [[ ${files[i]} == KB-A-*.tpl ]] || fail "$case: the backup ${files[i]} is not named after KB-A"
        cmp -s "$work/backups/$case/${files[i]}" "$file" ||
            fail "$case: the backup ${files[i]} does not hold $(basename "$file")"
        i=$((i + 1))
    done
}
untouched() { # CASE STAMP FILE: the memory file was left as it was, holding FILE
    [[ $(stamp) == "$2" ]] || fail "$1: the keyboard's memory file was replaced"
    cmp -s "$memory" "$3" || fail "$1: the keyboard does not hold $(basename "$3") any more"
}

# --- The cases.

# The first run writes the template, the second finds it there: the same
# task twice, as a playbook run again.
keyboard ""
holding "$work/former.tpl"
if play push -e expected_action=written --diff; then
    cmp -s "$memory" "$work/shop.tpl" || fail "push: the keyboard does not hold shop.tpl"
    before=$(stamp)
    if play push -e expected_action=unchanged; then
        untouched "second push" "$before" "$work/shop.tpl"
        backups_are push "$work/former.tpl" "$work/shop.tpl"
    fi
fi

# Check mode, against a keyboard that differs and one that holds the file.
for held in former shop; do
    holding "$work/$held.tpl"
    before=$(stamp)
    changed=true
    [[ $held == shop ]] && changed=false
    play check --check --diff -e "{\"expected_changed\": $changed}" &&
        untouched "check against $held.tpl" "$before" "$work/$held.tpl"
    backups_are check
done

# The keyboard takes a package without keeping it: the verify fails, the
# backup holds what the keyboard held before.
keyboard "drop_write_package=$dropped_package"$'\n'
holding "$work/former.tpl"
if play dropped; then
    backups_are dropped "$work/former.tpl"
    cmp -s "$memory" "$work/shop.tpl" && fail "dropped: the keyboard holds shop.tpl in full"
    cmp -s "$memory" "$work/former.tpl" && fail "dropped: the keyboard was not written"
fi

keyboard ""
holding "$work/former.tpl"
before=$(stamp)
play unknown_serial && untouched unknown_serial "$before" "$work/former.tpl"
backups_are unknown_serial

[[ $failures -eq 0 ]] || { echo "$failures check(s) of the Ansible module failed"; exit 1; }
echo "the Ansible module's cases passed"
