#!/usr/bin/env python3
"""A gateway that misbehaves on purpose, for the tests: the operator's locator
document and the onlineCommunication service on loopback, answering the few
operations a login and a balance query need, each mode bending one thing.

  correct          a well-behaved gateway, to compare with
  ipv6             the locator names the bare IPv6 address ::1, where the
                   service listens
  chunked          answers in chunks, one boundary inside the answer
                   element's name, the others every few bytes
  bare-lf          header lines that end in LF alone
  trickle          every answer sent one byte per second
  wrong-namespace  the answer element in another namespace
  proxy-407        the locator answers 407 though no proxy is in the way

Prints "listening on 127.0.0.1:PORT" once ready; with --log FILE, appends
every request it gets as one JSON line (method, path, headers).
"""
import argparse
import json
import socket
import socketserver
import sys
import threading
import time

SERVICE_NS = 'http://www.quillmoor.com/onlineCommunication/binding'

ANSWERS = {
    'getVersion': '<nVersion>103</nVersion>',
    'sessionStart': '<sSession>S-1</sSession><nErrorCode>0</nErrorCode>',
    'getAccountBalance': '<dValue>25.5</dValue><nErrorCode>0</nErrorCode>',
    'sessionEnd': '<nErrorCode>0</nErrorCode>',
}


def envelope(operation, inner, namespace):
    element = 'ns3:%sResponse' % operation
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<SOAP-ENV:Envelope xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/" '
            'xmlns:ns3="%s"><SOAP-ENV:Body><%s>%s</%s></SOAP-ENV:Body></SOAP-ENV:Envelope>\n'
            % (namespace, element, inner, element)).encode('utf-8')


def plain(status, reason, body, content_type, eol=b'\r\n'):
    head = [b'HTTP/1.1 %d %s' % (status, reason), b'Content-Type: ' + content_type,
            b'Content-Length: %d' % len(body), b'Connection: close']
    return eol.join(head) + eol + eol + body


def chunked(body, split_inside):
    head = (b'HTTP/1.1 200 OK\r\nContent-Type: text/xml; charset=utf-8\r\n'
            b'Transfer-Encoding: chunked\r\nConnection: close\r\n\r\n')
    first = body.index(split_inside) + len(split_inside) // 2
    pieces = [body[:first]]
    sizes = [3, 1, 4, 1, 5, 9, 2, 6]
    at, i = first, 0
    while at < len(body):
        pieces.append(body[at:at + sizes[i % len(sizes)]])
        at += sizes[i % len(sizes)]
        i += 1
    return head + b''.join(b'%x\r\n%s\r\n' % (len(p), p) for p in pieces) + b'0\r\n\r\n'


class Gateway:
    def __init__(self, mode, log):
        self.mode = mode
        self.log = log
        self.lock = threading.Lock()
        self.soap_host = '::1' if mode == 'ipv6' else '127.0.0.1'
        self.soap_port = 0

    def record(self, method, path, headers):
        if not self.log:
            return
        with self.lock, open(self.log, 'a') as out:
            out.write(json.dumps({'method': method, 'path': path, 'headers': headers}) + '\n')

    def locator(self):
        if self.mode == 'proxy-407':
            return plain(407, b'Proxy Authentication Required', b'<html>Proxy login</html>', b'text/html')
        document = ('<?xml version="1.0" encoding="UTF-8"?>\r\n'
                    '<server ip="%s" port="%d" maxfilesize="2097152" maxfilesizemobile="307200">\r\n'
                    '<version product="client" version="2.24"/>\r\n' % (self.soap_host, self.soap_port))
        return plain(200, b'OK', document.encode('ascii'), b'text/xml')

    def answer(self, operation):
        if operation not in ANSWERS:
            return plain(500, b'Internal Server Error', b'', b'text/xml')
        namespace = 'urn:evil' if self.mode == 'wrong-namespace' else SERVICE_NS
        body = envelope(operation, ANSWERS[operation], namespace)
        if self.mode == 'chunked':
            return chunked(body, b'ns3:%sResponse' % operation.encode('ascii'))
        if self.mode == 'bare-lf':
            return plain(200, b'OK', body, b'text/xml; charset=utf-8', eol=b'\n')
        return plain(200, b'OK', body, b'text/xml; charset=utf-8')


class Handler(socketserver.BaseRequestHandler):
    def handle(self):
        gateway = self.server.gateway
        data = b''
        while b'\r\n\r\n' not in data:
            got = self.request.recv(65536)
            if not got:
                return
            data += got
        head, _, body = data.partition(b'\r\n\r\n')
        lines = head.decode('latin-1').split('\r\n')
        method, path = (lines[0].split(' ') + ['', ''])[:2]
        headers = {}
        for line in lines[1:]:
            name, _, value = line.partition(':')
            headers[name.strip().lower()] = value.strip()
        length = int(headers.get('content-length', '0') or 0)
        while len(body) < length:
            got = self.request.recv(65536)
            if not got:
                break
            body += got
        gateway.record(method, path, headers)
        if method == 'GET':
            reply = gateway.locator()
        else:
            operation = headers.get('soapaction', '').strip('"').rpartition('#')[2]
            reply = gateway.answer(operation)
        try:
            if gateway.mode == 'trickle' and method != 'GET':
                for i in range(len(reply)):
                    self.request.sendall(reply[i:i + 1])
                    time.sleep(1)
            else:
                self.request.sendall(reply)
            self.request.shutdown(socket.SHUT_WR)
        except OSError:
            pass  # the client gave up


class Server(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True


class Server6(Server):
    address_family = socket.AF_INET6


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--mode', required=True, choices=[
        'correct', 'ipv6', 'chunked', 'bare-lf', 'trickle', 'wrong-namespace', 'proxy-407'])
    parser.add_argument('--log')
    args = parser.parse_args()
    gateway = Gateway(args.mode, args.log)
    site = Server(('127.0.0.1', 0), Handler)
    site.gateway = gateway
    servers = [site]
    if args.mode == 'ipv6':
        service = Server6(('::1', 0), Handler)
        service.gateway = gateway
        servers.append(service)
        gateway.soap_port = service.server_address[1]
    else:
        gateway.soap_port = site.server_address[1]
    for server in servers[1:]:
        threading.Thread(target=server.serve_forever, daemon=True).start()
    print('listening on 127.0.0.1:%d' % site.server_address[1], flush=True)
    site.serve_forever()


if __name__ == '__main__':
    sys.exit(main())
