#!/bin/sh
# Makes the certificates the HTTPS client's tests trust and refuse: a test
# authority, a server certificate for "localhost" and 127.0.0.1 signed by it,
# and one for another name signed by it. Valid for a hundred years, so the
# tests do not age. Run from the project folder; the files go to tests/data/tls.
set -eu
out=tests/data/tls
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
openssl ecparam -name prime256v1 -genkey -noout -out "$work/ca.key"
openssl req -x509 -new -key "$work/ca.key" -days 36500 -subj "/CN=Test authority" \
  -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign" -out "$out/authority.pem"
server() { # name, subject alternative names
  openssl ecparam -name prime256v1 -genkey -noout -out "$out/$1.key"
  openssl req -new -key "$out/$1.key" -subj "/CN=$1" -out "$work/$1.csr"
  printf 'subjectAltName=%s\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n' "$2" >"$work/$1.ext"
  openssl x509 -req -in "$work/$1.csr" -CA "$out/authority.pem" -CAkey "$work/ca.key" -CAcreateserial -CAserial "$work/ca.srl" \
    -days 36500 -extfile "$work/$1.ext" -out "$out/$1.pem"
}
server localhost "DNS:localhost,IP:127.0.0.1"
server other "DNS:other.example"
