#!/usr/bin/python
# -*- coding: utf-8 -*-
# Copyright (c) 2026 The ZEPH developers
# MIT License (see LICENSE in the project's source)

from __future__ import absolute_import, division, print_function
__metaclass__ = type

DOCUMENTATION = r'''
---
module: zeph_template
short_description: Program a point-of-sale keyboard with a template file
version_added: "0.2.0"
description:
  - Writes a template file into a programmable point-of-sale keyboard with
    C(zeph-cli push --if-different --json), so a keyboard that already holds
    every byte of the file is left alone and the task reports no change.
  - In check mode it compares the file with the keyboard through
    C(zeph-cli diff SRC --keyboard --json) and writes nothing.
  - With C(--diff) it lists the keys and settings in which the keyboard and
    the file differ, one line each.
  - The keyboard is found as C(zeph-cli) finds it (USB first, then the port
    driver) unless C(serial) or C(device) names it.
options:
  src:
    description:
      - The template file (2048 bytes) to write, on the managed host.
    type: path
    required: true
  serial:
    description:
      - The keyboard whose USB serial number string is this, as
        C(zeph-cli list) shows it. No keyboard or two keyboards with it
        fail with rc 10.
      - Mutually exclusive with C(device).
    type: str
  device:
    description:
      - The keyboard at this hidraw path, or C(driver) for the keyboard
        behind the port driver.
      - Mutually exclusive with C(serial).
    type: str
  backup_dir:
    description:
      - A folder in which the keyboard's former template is saved before
        the comparison, in a new file named after the keyboard's serial
        number and the time (C(SERIAL-YYYYMMDDTHHMMSSZ.tpl)). Every run
        that reaches the keyboard saves one, also when nothing is written.
      - Not used in check mode.
    type: path
  verify:
    description:
      - Read the keyboard back after a write and fail with rc 18 when it
        does not hold every byte of C(src).
    type: bool
    default: true
  model:
    description:
      - The keyboard model (C(PX0480), C(MT0230), ... or a type code) under
        which keys are named in the differences and in the messages of a
        failed verify. PX0480 when not given. It does not change what is
        written.
    type: str
  executable:
    description:
      - The zeph-cli program, a path or a name looked up in the PATH.
    type: path
    default: zeph-cli
notes:
  - The keyboard is read before it is written, so a run takes the time of
    a read (about 16 s on USB) even when nothing is written, and of a write
    and a verifying read more when the template is written.
  - A failed run still returns C(backup), so the former template can be
    put back with this module.
requirements:
  - zeph-cli on the managed host
author:
  - The ZEPH developers
attributes:
  check_mode:
    support: full
  diff_mode:
    support: full
'''

EXAMPLES = r'''
- name: Program the POS keyboard with the shop template
  zeph.keyboard.zeph_template:
    src: /etc/zeph/shop.tpl
    serial: A1234
    backup_dir: /var/backups/zeph
    verify: true

- name: Which terminals would change (writes nothing)
  zeph.keyboard.zeph_template:
    src: /etc/zeph/shop.tpl
    device: /dev/hidraw0
  check_mode: true
  diff: true
  register: zeph_check
'''

RETURN = r'''
action:
  description:
    - What happened to the keyboard. C(written) it was written completely;
      C(unchanged) it already held the file; C(incomplete) a write started
      but did not finish (the keyboard was changed); C(none) nothing was
      written.
  returned: when not in check mode
  type: str
  sample: written
backup:
  description: The file holding the keyboard's former template, or null.
  returned: always, also on failure
  type: str
  sample: /var/backups/zeph/A1234-20260105T093015Z.tpl
device:
  description: The hidraw path of the keyboard, or C(driver) for the port driver.
  returned: when not in check mode
  type: str
  sample: /dev/hidraw0
serial:
  description: The keyboard's serial number string, or null when it has none.
  returned: when not in check mode
  type: str
  sample: A1234
packages:
  description: The number of packages moved in all transfers (reads and writes).
  returned: when not in check mode
  type: int
  sample: 192
verify:
  description:
    - The comparison of the file with what the keyboard held after the
      write, or null when not asked or nothing was written. Keys C(equal),
      C(keys), C(settings) and C(otherBytes) as in C(zeph-cli diff --json).
  returned: when not in check mode
  type: dict
  sample: {"equal": true, "keys": [], "settings": [], "otherBytes": []}
messages:
  description: Every message zeph-cli printed on standard error, in order.
  returned: always
  type: list
  elements: str
  sample: ["zeph-cli: the keyboard's former template is saved in </var/backups/zeph/A1234-20260105T093015Z.tpl>"]
rc:
  description: The exit code of zeph-cli.
  returned: always
  type: int
  sample: 0
'''

import json
import os

from ansible.module_utils.basic import AnsibleModule

# The exit code of "diff" for templates that differ: a result, not a failure.
DIFF_DIFFERS = 1

# The fields of the push document that the module returns as they are.
PUSH_FIELDS = ('action', 'backup', 'device', 'serial', 'packages', 'verify')


def file_argument(path):
    # A name that starts with a dash would be taken for an option, and "-"
    # for standard input.
    return './' + path if path.startswith('-') else path


def value_option(name, value):
    # One word: a value that starts with "--" is taken only this way.
    return ['%s=%s' % (name, value)] if value is not None else []


def keyboard_options(params):
    return value_option('--serial', params['serial']) + value_option('--device', params['device'])


def push_argv(executable, params):
    argv = [executable, 'push', file_argument(params['src']), '--if-different']
    argv += keyboard_options(params) + value_option('--backup-dir', params['backup_dir'])
    if params['verify']:
        argv.append('--verify')
    # push takes a model when it compares, as --if-different always does.
    return argv + value_option('--model', params['model']) + ['--json']


def diff_argv(executable, params):
    argv = [executable, 'diff', file_argument(params['src']), '--keyboard']
    return argv + keyboard_options(params) + value_option('--model', params['model']) + ['--json']


def quoted(text):
    # Key texts are bytes, one character each in the JSON document.
    shown = ''
    for char in text:
        if char in '"\\':
            shown += '\\' + char
        elif ' ' <= char <= '~':
            shown += char
        else:
            shown += '\\x%02X' % ord(char)
    return '"' + shown + '"'


def setting_value(value):
    if isinstance(value, bool):
        return '1' if value else '0'
    if isinstance(value, str):
        return quoted(value)
    return str(value)


def key_place(key):
    if key.get('position') is None:
        return 'key %d (not on the model\'s layout)' % key['key']
    legend = key.get('legend')
    return 'key %d at position %d (legend %s)' % (key['key'], key['position'],
                                                   '' if legend is None else legend)


def byte_run(run):
    last = run['offset'] + run['length'] - 1
    if run['length'] == 1:
        return '0x%04X' % run['offset']
    return '0x%04X-0x%04X' % (run['offset'], last)


def difference_lines(comparison, side):
    # One line per differing key and setting as one side holds it; side is
    # "first" (the file) or "second" (the keyboard).
    lines = []
    for key in comparison.get('keys') or []:
        lines.append('%s: %s' % (key_place(key), quoted(key[side])))
    for setting in comparison.get('settings') or []:
        lines.append('setting %s: %s' % (setting['name'], setting_value(setting[side])))
    holder = 'the file' if side == 'first' else 'the keyboard'
    for run in comparison.get('otherBytes') or []:
        lines.append('bytes %s as %s holds them' % (byte_run(run), holder))
    return ''.join(line + '\n' for line in lines)


def diff_result(comparison, src):
    return {
        'before': difference_lines(comparison, 'second'),
        'after': difference_lines(comparison, 'first'),
        'before_header': 'the keyboard',
        'after_header': src,
    }


def run_zeph_cli(module, argv):
    rc, out, err = module.run_command(argv, expand_user_and_vars=False,
                                      errors='surrogate_or_replace')
    try:
        document = json.loads(out) if out.strip() else None
    except ValueError:
        document = None
    if not isinstance(document, dict):
        document = None
    return rc, document, err


def fail(module, rc, document, err, argv, **outcome):
    messages = (document or {}).get('messages') or [line for line in err.splitlines() if line]
    msg = err.strip() or '\n'.join(messages).strip()
    if not msg:
        msg = '%s ended with exit code %d%s' % (argv[0], rc,
                                                '' if document else ' and no JSON document')
    module.fail_json(msg=msg, rc=rc, messages=messages, stderr=err, cmd=argv, **outcome)


def executable_path(module, name):
    if os.path.sep in name:
        return name
    return module.get_bin_path(name, required=True)


def check(module, executable):
    params = module.params
    argv = diff_argv(executable, params)
    rc, document, err = run_zeph_cli(module, argv)
    if rc not in (0, DIFF_DIFFERS) or document is None:
        fail(module, rc, document, err, argv, changed=False, backup=None)
    # "failed" is told, as Ansible takes a nonzero rc without it for a failure.
    result = dict(changed=not document.get('equal', False), failed=False, rc=rc, backup=None,
                  messages=[line for line in err.splitlines() if line])
    if module._diff:
        result['diff'] = diff_result(document, params['src'])
    module.exit_json(**result)


def push(module, executable):
    params = module.params
    argv = push_argv(executable, params)
    rc, document, err = run_zeph_cli(module, argv)
    # What the keyboard went through; a failed run tells it too (rc 18: written,
    # yet the keyboard differs), with the backup of what it held before.
    outcome = dict((name, (document or {}).get(name)) for name in PUSH_FIELDS)
    changed = outcome['action'] in ('written', 'incomplete')
    if rc != 0 or document is None:
        fail(module, rc, document, err, argv, changed=changed, **outcome)
    result = dict(outcome, changed=changed, rc=rc, messages=document.get('messages') or [])
    if module._diff:
        result['diff'] = diff_result(document.get('differences') or {}, params['src'])
    module.exit_json(**result)


def main():
    module = AnsibleModule(
        argument_spec=dict(
            src=dict(type='path', required=True),
            serial=dict(type='str'),
            device=dict(type='str'),
            backup_dir=dict(type='path'),
            verify=dict(type='bool', default=True),
            model=dict(type='str'),
            executable=dict(type='path', default='zeph-cli'),
        ),
        mutually_exclusive=[('serial', 'device')],
        supports_check_mode=True,
    )
    executable = executable_path(module, module.params['executable'])
    if module.check_mode:
        check(module, executable)
    else:
        push(module, executable)


if __name__ == '__main__':
    main()
