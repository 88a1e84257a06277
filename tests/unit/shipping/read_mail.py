#!/usr/bin/env python3
# Reads an e-mail message as a mail program does (Python's email package, strict about
# defects) and prints what a reader sees of it as JSON: every header by name as written and
# as decoded, the addresses of From and To, the text of the body and the defects found.
# The names in From and To are decoded by RFC 2047's rule that the blanks between two encoded
# words are no part of the text, which the package's address parser does not keep to.
import email
import email.policy
import json
import sys
from email.header import decode_header, make_header
from email.utils import getaddresses

with open(sys.argv[1], "rb") as file:
    raw = file.read()
message = email.message_from_bytes(raw, policy=email.policy.default)
defects = [type(defect).__name__ for defect in message.defects]
headers = []
for name, value in message.items():
    defects += [type(defect).__name__ for defect in getattr(value, "defects", [])]
    headers.append([name, str(value)])
raw_headers = email.message_from_bytes(raw, policy=email.policy.compat32)
addresses = {}
for name in ("From", "To"):
    unfolded = [value.replace("\r\n", "").replace("\n", "") for value in raw_headers.get_all(name, [])]
    addresses[name] = [[str(make_header(decode_header(display))), address]
                       for display, address in getaddresses(unfolded)]
print(json.dumps({
    "headers": headers,
    "addresses": addresses,
    "content_type": message.get_content_type(),
    "charset": message.get_content_charset(),
    "body": message.get_content().replace("\r\n", "\n"),
    "defects": defects,
}))
