#!/usr/bin/env python3
"""Writes the fuzzers' seed corpus: messages and frames built field by field from the wire
layouts (independently of the C++ code), plus a few malformed ones.

    fuzz/make-corpus.py            # rewrites fuzz/corpus/
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
PACKET_KEY = (0x3B5E19C4, 0x92D07A6E, 0x5C1F83B2, 0xE46A2D97)
KEEP_ALIVE = 0xC521974F


def i32(v): return struct.pack('<i', v)
def i16(v): return struct.pack('<h', v)
def u16(v): return struct.pack('<H', v)
def byte(v): return struct.pack('<B', v)
def text(s):
    data = s.encode('gbk') if isinstance(s, str) else s
    return u16(len(data)) + data
def ints(*vs): return b''.join(i32(v) for v in vs)
def header(type_, user=700123, seq=7, slot=3): return ints(type_, user, seq) + byte(slot)


def xtea_encipher(block, key=PACKET_KEY):
    y, z = struct.unpack('<II', block)
    s, mask = 0, 0xFFFFFFFF
    for _ in range(32):
        y = (y + ((((z << 4) ^ (z >> 5)) + z) ^ (s + key[s & 3]))) & mask
        s = (s + 0x9E3779B9) & mask
        z = (z + ((((y << 4) ^ (y >> 5)) + y) ^ (s + key[(s >> 11) & 3]))) & mask
    return struct.pack('<II', y, z)


def frame(message):
    padded = message + bytes(-len(message) % 8)
    payload = b''.join(xtea_encipher(padded[i:i + 8]) for i in range(0, len(padded), 8))
    return struct.pack('<i', len(payload)) + payload


def user_entry(number, name, vip):
    return ints(number, 5000, 10, 4, 1, 0, 3, 1, 12, 2, 0, 1200, 88) + byte(vip) + i32(0) + \
        text(name) + text('新手') + text('')


MESSAGES = {
    'heartbeat': header(82, slot=0) + ints(12003, 4100),
    'login_request': header(86) + byte(1) + text('10086') + text('secret') + i32(1) +
        u16(2) + text('00163E5A1B2C\n') + text('0A0B0C0D0E0F\n'),
    'login_reply': header(87) + text('10086') + byte(1) + byte(11) + i32(12) + text('龙门#2') +
        text('3') + text('123456') + text('欢迎#http://127.0.0.1/notice') + text('0') +
        text('127.0.0.1#6100') + text('1#2#3') + text('2027-01-01') + text('小龙'),
    'check_name_request': header(88) + text('') + text('玩家一'),
    'check_name_reply': header(89) + ints(0, 1) + text('该用户名可以使用'),
    'register_reply': header(99) + text('10087') + text('') + text('注册成功') + ints(1, 0, 0, 0, 0),
    'count_page': header(102) + u16(3) + b''.join(
        i16(a) + i16(b) + i16(c) + i16(d) + i16(e)
        for a, b, c, d, e in ((1, 1, 1, 30, 0), (1, 1, 2, 12, 0), (2, 3, 1, 0, 1))),
    'user_list': header(55) + ints(1, 0) + u16(2) + user_entry(700200, '张三', 2) +
        user_entry(700201, '李四', 0),
    'id_name_list': header(43) + ints(1, 2) + u16(2) + ints(1, 10) + text('斗地主') +
        ints(2, 20) + text('象棋'),
    'wide_int_text': header(67) + ints(*range(22)) + text('开始'),
    'six_int': header(68) + ints(1, 2, 3, 4, 5, 6),
    'two_text_nine_int': header(101) + text('a') + text('b') + ints(*range(9)) + byte(1),
    'general': header(58) + text('甲') + text('') + text('丙') + text('') + text('戊') +
        ints(*range(17)),
    'seven_int_text': header(27) + ints(*range(7)) + text('你好'),
    'seven_int_two_text': header(31) + ints(*range(7)) + text('x') + text('y'),
    'two_int_two_text_list': header(1515) + u16(1) + ints(700200, 1) + text('张三') + text('在线'),
    'five_int_text': header(1514) + ints(1, 2, 3, 4, 5) + text('悄悄话'),
    'server_auth': header(136) + byte(1) + text('10086') + text('secret'),
    'int_list': header(133) + u16(3) + ints(7, 8, 9),
    'int_body': header(104) + i32(1),
    'system_notice': header(139) + text('NULL') + text('维护通知#今晚十点'),
    'header_only': header(104),
    # Malformed on purpose.
    'short_header': header(104)[:12],
    'text_overrun_kept': header(87) + text('10086') + byte(1) + byte(1) + i32(0) + u16(300) +
        text('t3') + text('t4'),
    'text_overrun_refused': header(89) + ints(0, 0) + u16(500) + b'abc',
    'huge_list_count': header(55) + ints(1, 0) + u16(60000) + user_entry(700200, '张三', 1),
}

STREAMS = {
    'one_frame': frame(MESSAGES['heartbeat']),
    'markers_then_frame': struct.pack('<III', KEEP_ALIVE, KEEP_ALIVE, KEEP_ALIVE) +
        frame(MESSAGES['login_reply']),
    'two_frames': frame(MESSAGES['system_notice']) + frame(MESSAGES['user_list']),
    'header_only_frame': frame(MESSAGES['header_only']),
    'zero_length': i32(0) + bytes(8),
    'negative_length': i32(-16) + bytes(16),
    'too_long': i32(1008) + bytes(1008),
    'truncated_frame': frame(MESSAGES['count_page'])[:20],
    'two_bytes': b'\x18\x00',
}


def fixed(s, width):
    data = s.encode('gbk')[:width - 1]
    return data + b'\0' * (width - len(data))


# Game-list records, field by field at their offsets.
def category(id_, name): return byte(id_) + fixed(name, 20)
def program(id_, name, cat, kind, target):
    return byte(id_) + fixed(name, 30) + byte(cat) + fixed('1,0,0,1', 20) + byte(kind) + fixed(target, 100)
def game(id_, name, cat, path):
    return (byte(id_) + fixed(name, 30) + byte(cat) + b''.join(fixed('', 20) for _ in range(4)) +
            fixed('game%d.sh' % id_, 50) + fixed(path, 102) + ints(0, 0) + byte(4) + byte(2) +
            byte(1) + fixed(name, 33))
def server(game_, id_, name, port):
    return (byte(game_) + byte(id_) + fixed(name, 30) + fixed('127.0.0.1', 20) + u16(0) +
            u16(port) + fixed('1,70,0,1', 20) + u16(500))
def room(game_, server_, id_, name, kind):
    return (byte(game_) + byte(server_) + u16(id_) + fixed(name, 30) + u16(20) + byte(0) +
            u16(10) + byte(kind))
def section(records): return byte(len(records)) + b''.join(records)


SMALL_LIST = (section([category(0, '游戏大厅'), category(1, '棋类游戏'), category(1, '同号分类')]) +
              section([program(9, '服务中心', 1, 5, '\\coffrex')]) +
              section([game(4, '跳棋', 1, '\\games\\checkers.exe')]) +
              section([server(4, 5, '跳棋一区', 5000), server(7, 1, '无游戏', 5001)]) +
              section([room(4, 5, 1, '休闲场', 0), room(4, 5, 99, '自动配桌', 5), room(4, 6, 1, '无服务器', 0)]))
GAME_LISTS = {
    'empty_sections': b'\0' * 5,
    'small_list': SMALL_LIST,
    'small_list_with_tail': SMALL_LIST + b'tail',
    'truncated_in_rooms': SMALL_LIST[:-7],
    'too_many_categories': byte(101) + b'\0' * (101 * 21 + 4),
    'rooms_announced_none_present': b'\0' * 4 + b'\xff',
    'unterminated_name': byte(1) + byte(0) + b'x' * 20 + b'\0' * 4,
}


# Dice game records: magic, version, ids, players, rolls, results (formats/dice_record.h).
def dice_record(players, rolls, results, tail=b''):
    out = b'TDRC' + u16(1) + struct.pack('<Q', 9001) + ints(4, 5, 1, 7) + \
        struct.pack('<qq', 1765600000, 100) + byte(len(players))
    for seat, user, name in players:
        data = name.encode('gbk')
        out += byte(seat) + i32(user) + byte(len(data)) + data
    out += u16(len(rolls))
    for seat, round_, d1, d2, by_server in rolls:
        out += bytes([seat, round_, d1, d2, by_server])
    for delta, won, left in results:
        out += struct.pack('<q', delta) + byte(won) + byte(left)
    return out + tail


DICE_GAME = dice_record([(0, 100001, '张三'), (3, 100002, '李四')],
                        [(0, 1, 6, 6, 0), (3, 1, 2, 5, 1)], [(100, 1, 0), (-100, 0, 0)])
DICE_TIE = dice_record([(1, 100001, 'a'), (2, 100002, 'b'), (5, 100003, 'c')],
                       [(1, 1, 3, 4, 0), (2, 1, 5, 2, 0), (5, 1, 1, 1, 0), (1, 2, 6, 1, 0),
                        (2, 2, 2, 2, 0)], [(200, 1, 0), (-100, 0, 0), (-100, 0, 1)])
DICE_RECORDS = {
    'two_players': DICE_GAME,
    'roll_off': DICE_TIE,
    'truncated_in_results': DICE_GAME[:-3],
    'truncated_in_name': DICE_GAME[:50],
    'trailing_bytes': DICE_GAME + b'x',
    'die_seven': dice_record([(0, 1, 'a'), (1, 2, 'b')], [(0, 1, 7, 1, 0)],
                             [(0, 0, 0), (0, 0, 0)]),
    'repeated_seat': dice_record([(2, 1, 'a'), (2, 2, 'b')], [], [(0, 0, 0), (0, 0, 0)]),
    'huge_roll_count': DICE_GAME[:DICE_GAME.index(b'\x02\x00\x00\x01\x06')] + b'\xff\xff',
    'wrong_magic': b'TDRX' + DICE_GAME[4:],
}


def write(folder, items):
    path = os.path.join(HERE, 'corpus', folder)
    os.makedirs(path, exist_ok=True)
    for name, data in items.items():
        with open(os.path.join(path, name), 'wb') as f:
            f.write(data)


write('unpack_fuzzer', MESSAGES)
write('recv_frame_fuzzer', STREAMS)
write('gamelist', GAME_LISTS)
write('dice_record', DICE_RECORDS)
