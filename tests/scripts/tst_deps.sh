#!/usr/bin/env bash
# Checks the set-up scripts: every script parses, and deps.sh ends with the
# status of what it did, whether or not the machine already has a policy-rc.d.
# dpkg-query, apt-get and sudo are fakes on PATH; nothing is installed.
set -uo pipefail
# shellcheck source=checks.sh
source "$(dirname "$0")/checks.sh"

for script in "$top"/scripts/*.sh "$top"/cmake/*.sh "$top"/.ci/run; do
  bash -n "$script"
  check "bash -n ${script#"$top"/}" 0 $?
done

fakes=$work/bin
mkdir -p "$fakes"
cat > "$fakes/dpkg-query" <<'FAKE'
#!/usr/bin/env bash
# Reports the packages named in FAKE_INSTALLED as installed, every other as missing.
package=${!#}
if [[ " ${FAKE_INSTALLED:-} " == *" $package "* ]]; then
  printf 'install ok installed'
else
  exit 1
fi
FAKE
cat > "$fakes/apt-get" <<'FAKE'
#!/usr/bin/env bash
# Records each call and whether a policy stood while it ran.
if [[ -x $TW_POLICY_RC_D ]]; then policy=policy; else policy=no-policy; fi
echo "$1 $policy" >> "$FAKE_LOG"
[[ $1 == install ]] && exit "${FAKE_INSTALL_STATUS:-0}"
exit 0
FAKE
printf '#!/bin/sh\nexec "$@"\n' > "$fakes/sudo"
chmod +x "$fakes"/*

run_deps() { # policy-present(yes/no), install status, installed packages
  local policy=$work/policy-rc.d
  rm -f "$policy" "$work/apt.log"
  if [[ $1 == yes ]]; then
    printf '#!/bin/sh\nexit 101\n' > "$policy"
    chmod +x "$policy"
  fi
  PATH="$fakes:$PATH" TW_POLICY_RC_D=$policy FAKE_LOG=$work/apt.log FAKE_INSTALL_STATUS=$2 \
    FAKE_INSTALLED=$3 bash "$top/scripts/deps.sh" test >"$work/out.log" 2>&1
  echo $?
}

status=$(run_deps yes 0 "")
check "policy already there: status" 0 "$status"
check "policy already there: kept" yes "$([[ -x $work/policy-rc.d ]] && echo yes || echo no)"
check "policy already there: apt calls" "update policy,install policy" "$(paste -sd, "$work/apt.log")"

status=$(run_deps no 0 "")
check "no policy: status" 0 "$status"
check "no policy: one stood during the install" "update policy,install policy" "$(paste -sd, "$work/apt.log")"
check "no policy: removed afterwards" no "$([[ -e $work/policy-rc.d ]] && echo yes || echo no)"

status=$(run_deps no 100 "")
check "failed install: status" 100 "$status"
check "failed install: policy removed" no "$([[ -e $work/policy-rc.d ]] && echo yes || echo no)"

all=$(sed -n '/^build_packages=(/,/^)/p;/^test_packages=(/,/^)/p' "$top/scripts/deps.sh" | grep -v '[()]' | tr -s ' \n' ' ')
status=$(run_deps no 0 "$all")
check "nothing missing: status" 0 "$status"
check "nothing missing: apt not asked" no "$([[ -e $work/apt.log ]] && echo yes || echo no)"

report
