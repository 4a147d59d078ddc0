"""A small chat relay for the chat client's integration test, on Debian's python3-websockets.

Usage: python3 chat_relay.py <port> <certificate.pem> <key.pem>

TLS 1.2 only. A greeting (packetType 1) names the connection's guild; every other text is relayed
to its sender and, with guildId "0", to every connection, else to the connections whose latest
greeting named that guild. A binary message closes the connection with 1003, a text that is not
one JSON object with 1007.
"""

import asyncio
import json
import ssl
import sys

import websockets

guilds = {}


async def relay(connection, *_):
    guilds[connection] = None
    try:
        async for message in connection:
            if not isinstance(message, str):
                await connection.close(1003)
                return
            try:
                packet = json.loads(message)
            except ValueError:
                packet = None
            if not isinstance(packet, dict):
                await connection.close(1007)
                return
            if packet.get("packetType") == 1:
                guilds[connection] = packet.get("guildId")
                continue
            guild = packet.get("guildId")
            for other, other_guild in list(guilds.items()):
                if other is connection or guild == "0" or other_guild == guild:
                    try:
                        await other.send(message)
                    except websockets.ConnectionClosed:
                        pass
    finally:
        guilds.pop(connection, None)


async def main():
    port, certificate, key = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.minimum_version = ssl.TLSVersion.TLSv1_2
    context.maximum_version = ssl.TLSVersion.TLSv1_2
    context.load_cert_chain(certificate, key)
    async with websockets.serve(relay, "127.0.0.1", port, ssl=context, max_size=64 * 1024):
        print("listening", flush=True)
        await asyncio.Future()


asyncio.run(main())
