#!/usr/bin/env bash
# Remakes openssl_envelope.json: a score record enciphered by the openssl command alone, with the key text of
# the test entry, a fixed salt and a fixed IV. The cipher test reads it back.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
key=2eeefee0-72dc-a7af-3535-575ac7272627
salt=000102030405060708090a0b0c0d0e0f
iv=f0e0d0c0b0a090807060504030201000
secret=$(openssl kdf -keylen 32 -kdfopt digest:SHA1 -kdfopt "pass:$key" -kdfopt "hexsalt:$salt" -kdfopt iter:100 PBKDF2 |
    tr -d ':' | tr 'A-F' 'a-f')
data=$(printf '{"score":120,"aborted":"False","final":"True","note":"Grüße"}' |
    openssl enc -aes-256-cbc -K "$secret" -iv "$iv" -base64 -A)
b64() { xxd -r -p <<<"$1" | base64 -w0; }
printf '{"data": "%s", "iv": "%s", "salt": "%s", "version": 1}\n' "$data" "$(b64 "$iv")" "$(b64 "$salt")" \
    >openssl_envelope.json
