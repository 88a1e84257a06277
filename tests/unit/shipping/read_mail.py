#!/usr/bin/env python3
# Reads an e-mail message as a mail program does (Python's email package, strict about
# defects) and prints what a reader sees of it as JSON: every header by name as written and
# as decoded, the addresses of From and To, the text of the body (the text part of a
# multipart message, whose type is then "message_type"), its attachments (file name, type and
# the bytes in base64) and the defects found.
# The names in From and To are decoded by RFC 2047's rule that the blanks between two encoded
# words are no part of the text, which the package's address parser does not keep to.
import base64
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
text = message.get_body(preferencelist=("plain",)) if message.is_multipart() else message
attachments = [{"filename": part.get_filename(), "content_type": part.get_content_type(),
                "base64": base64.b64encode(part.get_content()).decode("ascii")}
               for part in message.iter_attachments()] if message.is_multipart() else []
for part in message.walk():
    defects += [type(defect).__name__ for defect in part.defects if part is not message]
print(json.dumps({
    "headers": headers,
    "addresses": addresses,
    "message_type": message.get_content_type(),
    "content_type": text.get_content_type(),
    "charset": text.get_content_charset(),
    "body": text.get_content().replace("\r\n", "\n"),
    "attachments": attachments,
    "defects": defects,
}))
