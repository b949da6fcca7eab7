#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include "support/scripted_stream.h"

#include <deque>
#include <functional>
#include <optional>

class QTcpServer;
class QTcpSocket;
class QTimer;

namespace twtest {

// An in-process FTP control server on 127.0.0.1 that answers from a script, for
// the replies no real server can be made to send: replies split across reads,
// several replies in one read, multi-line and LF-only replies, chosen codes, a
// PASV reply naming another loopback address.
//
// It lives on the test's thread: it only acts while the test runs the event
// loop (QSignalSpy::wait, QTRY_VERIFY, the wait* functions below). Every wait
// is bounded; the destructor closes every socket.
//
//   twtest::ScriptedServer server;
//   QVERIFY2(server.start(), qPrintable(server.errorString()));
//   server.setGreeting("220 Scripted\r\n");
//   server.expect("USER", {"331 Pass", "word required\r\n"});   // one reply, two reads
//   server.expect("PASS", "230 Logged in.\r\n");
//   ... connect the client to 127.0.0.1:server.port() ...
//   QVERIFY2(server.waitForScriptDone(5000), qPrintable(server.describe()));
//   QCOMPARE(server.transcript(), (QList<QByteArray>{"USER test", "PASS secret"}));
//
// A received command line is matched against the next unanswered step only
// (case-insensitive prefix). A line that does not match it is answered
// "502 Command not scripted" and kept in unscripted(); the step stays waiting.
// Once a client is connected, only that client is served; a new connection
// replaces it (after dropClient(), say) and gets the greeting again.
class ScriptedServer : public QObject {
    Q_OBJECT

public:
    // Where a data connection ran: the client's end (peer) and ours (local).
    struct Peer {
        QHostAddress localAddress;
        quint16 localPort = 0;
        QHostAddress peerAddress;
        quint16 peerPort = 0;
        bool isNull() const { return localPort == 0 && peerPort == 0; }
    };

    explicit ScriptedServer(QObject* parent = nullptr);
    ~ScriptedServer() override;

    // Listens on 127.0.0.1 on a free port. False with errorString() when it cannot.
    bool start();
    quint16 port() const;
    QString errorString() const;

    // Sent as is, in one write, to every client when it connects. Default none.
    void setGreeting(QByteArray raw);
    // The pause between the chunks of one step's reply. Default 30 ms.
    void setChunkPauseMs(int ms);

    // The next command line that starts with commandPrefix (case-insensitive;
    // an empty prefix matches any line) is answered with the chunks, each in
    // its own write, with a pause between them. A chunk is sent byte for byte:
    // it may hold part of a reply, several replies, LF-only lines, any code.
    // No chunks: the command is consumed and nothing is answered.
    void expect(QByteArray commandPrefix, QList<QByteArray> replyChunks);
    void expect(QByteArray commandPrefix, QByteArray reply);
    // As expect(), then the control connection is closed from our side.
    void expectThenDrop(QByteArray commandPrefix, QList<QByteArray> replyChunks);

    // Active mode. On "PORT h1,h2,h3,h4,p1,p2" answers reply and keeps the
    // address for the transfers that follow. An address outside 127.0.0.0/8
    // is never connected to: it is answered "501 Refused: not a loopback
    // address.\r\n" and the step is used up.
    void expectPort(QByteArray reply = "200 PORT command successful.\r\n");
    // On a matching command: writes preliminary, connects to the last PORT
    // address, sends payload and closes that connection once it is written
    // (ActiveSend), or reads until the client closes it (ActiveReceive, see
    // dataReceived()), then writes final. See "Transfers" below for failures.
    void expectActiveSend(QByteArray commandPrefix, QByteArray payload,
                          QByteArray preliminary = "150 Opening data connection.\r\n",
                          QByteArray final = "226 Transfer complete.\r\n");
    void expectActiveReceive(QByteArray commandPrefix, QByteArray preliminary = "150 Ok to send data.\r\n",
                             QByteArray final = "226 Transfer complete.\r\n");

    // Passive mode the way real servers do it: listenForTransfer() opens a data
    // listener on 127.0.0.1 (free port; 0 on failure) whose connection is held
    // until a matching expectPassiveSend()/expectPassiveReceive() step; that
    // step writes preliminary, sends payload and closes (or reads until the
    // client closes), then writes final.
    //   const quint16 data = server.listenForTransfer();
    //   server.expect("PASV", ScriptedServer::pasvReply("127,0,0,5", data));
    //   server.expectPassiveSend("LIST", "-rw-r--r-- 1 u g 5 Jan 1 2024 a\r\n");
    quint16 listenForTransfer();
    // "PASV" answered with a listener opened now, as above, on 127.0.0.1.
    void expectPasv();
    // A passive listing as the client asks for it ("PASV", "TYPE A", then
    // "LIST -al"), sending lines.
    void expectPassiveListing(QByteArray lines = {});
    void expectPassiveSend(QByteArray commandPrefix, QByteArray payload,
                           QByteArray preliminary = "150 Opening data connection.\r\n",
                           QByteArray final = "226 Transfer complete.\r\n");
    void expectPassiveReceive(QByteArray commandPrefix, QByteArray preliminary = "150 Ok to send data.\r\n",
                              QByteArray final = "226 Transfer complete.\r\n");
    // As expectPassiveSend(), but once payload is written the data connection
    // is reset (RST, not closed) and final follows: a transfer cut in the
    // middle, told as such ("426"), or hidden from the server by a box on the
    // way that reset the connection after the server had sent everything ("226").
    void expectPassiveSendReset(QByteArray commandPrefix, QByteArray payload,
                                QByteArray preliminary = "150 Opening data connection.\r\n",
                                QByteArray final = "426 Connection closed; transfer aborted.\r\n");
    // A transfer that stalls: preliminary, then payload, and then nothing more
    // on either connection, the data connection held open; once the client
    // closes it, finalOnClose goes out (nothing when it is empty). Give the
    // step a long setTransferTimeoutMs().
    void expectPassiveSendStall(QByteArray commandPrefix, QByteArray payload,
                                QByteArray preliminary = "150 Opening data connection.\r\n",
                                QByteArray finalOnClose = {});
    // An upload the server stops reading: preliminary, then no reply ever,
    // the data connection held open and read no further than a small buffer,
    // so that the client's sending stops. The step is over once the data
    // connection is made: commands are answered again meanwhile.
    void expectPassiveReceiveStall(QByteArray commandPrefix, QByteArray preliminary = "150 Ok to send data.\r\n");
    // An upload the server goes away from: once bytes have come over the data
    // connection, the control connection is closed (the data connection stays
    // until the client drops it), as when the server's process dies.
    void expectPassiveReceiveThenDrop(QByteArray commandPrefix, qint64 bytes,
                                      QByteArray preliminary = "150 Ok to send data.\r\n");
    // As expectPassiveSend(), with a payload that goes on and on: the stream
    // is written as the client takes it, then the connection is closed and
    // final follows.
    void expectPassiveSendStream(QByteArray commandPrefix, ScriptedStream stream,
                                 QByteArray preliminary = "150 Opening data connection.\r\n",
                                 QByteArray final = "226 Transfer complete.\r\n");
    // Transfers: when the data connection is not made, or the transfer is not
    // over, within setTransferTimeoutMs() (default 5000) of the command, the
    // data connection is aborted and "425 Can't open data connection.\r\n" or
    // "426 Connection closed; transfer aborted.\r\n" is written instead of final.
    // Commands that come in while a transfer step runs (ABOR too) wait for it.
    void setTransferTimeoutMs(int ms);

    // Simpler passive listeners that need no step: the first client gets
    // payload at once and is then closed (listenForData), or is read until it
    // closes (listenForUpload). Each returns the port, 0 on failure, and
    // replaces any earlier data listener.
    quint16 listenForData(QByteArray payload);
    quint16 listenForUpload();
    // "227 Entering Passive Mode (h1,h2,h3,h4,p1,p2).\r\n" for a host given in
    // comma form, e.g. pasvReply("127,0,0,5", port).
    static QByteArray pasvReply(QByteArrayView hostCommas, quint16 port);

    // Writes raw to the current client now (an unsolicited reply).
    void sendRaw(QByteArray raw);
    // Sends stream to the current client from now on, as it takes it: a reply
    // that never ends, or one that trickles. streamed() tells how much went.
    void streamRaw(ScriptedStream stream);
    qint64 streamed() const;
    // Closes the control connection from the server side.
    void dropClient();

    // Every command line received, in order, without its line end.
    QList<QByteArray> transcript() const;
    // The lines that did not match the step waiting for them.
    QList<QByteArray> unscripted() const;
    // Steps not answered yet.
    int pendingSteps() const;
    // How many control connections were accepted so far.
    int connectionCount() const;
    // The passive data connection the client made (null before it connects).
    Peer acceptedPeer() const;
    // The last PORT address, and where the active data connection ran.
    QHostAddress portAddress() const;
    quint16 portPort() const;
    Peer activePeer() const;
    // Bytes the client sent over the last upload data connection.
    QByteArray dataReceived() const;

    // Bounded waits; each runs the event loop and returns false on timeout.
    bool waitForClient(int timeoutMs = 5000);
    bool waitForTranscript(int count, int timeoutMs = 5000);
    bool waitForScriptDone(int timeoutMs = 5000);
    bool waitForClientGone(int timeoutMs = 5000);
    // The last data connection (of a listener or a transfer step) is over.
    bool waitForDataDone(int timeoutMs = 5000);

    // The transcript, unscripted lines and pending steps, for failure messages.
    QString describe() const;

private:
    enum class Kind {
        Reply,
        ReplyThenDrop,
        Port,
        ActiveSend,
        ActiveReceive,
        PassiveSend,
        PassiveReceive,
        PassiveSendReset,
        PassiveSendStream,
        PassiveSendStall,
        PassiveReceiveStall,
        PassiveReceiveThenDrop,
    };
    enum class DataMode { SendOnAccept, ReceiveOnAccept, Hold };
    struct Step {
        Kind kind = Kind::Reply;
        QByteArray prefix;
        QList<QByteArray> chunks;
        QByteArray payload;
        QByteArray final;
        // PassiveReceiveThenDrop: the bytes after which the client is dropped.
        qint64 dropAfter = -1;
        ScriptedStream stream{};
    };

    void onNewConnection();
    void onReadyRead();
    void processLines();
    void answer(const QByteArray& line, Step step);
    void writeChunks(QList<QByteArray> chunks, bool dropAfter);
    void sendNextChunk();
    void finishWriting();
    void handlePort(const QByteArray& line, const Step& step);
    void startTransfer(Step step);
    void runTransfer(QTcpSocket* socket);
    void finishTransfer(bool ok);
    void resetTransfer(QTcpSocket* socket);
    quint16 startDataListener(DataMode mode, QByteArray payload);
    void onDataConnection();
    bool waitFor(const std::function<bool()>& done, int timeoutMs);

    QTcpServer* control_ = nullptr;
    QPointer<QTcpSocket> client_;
    QTcpServer* dataListener_ = nullptr;
    QPointer<QTcpSocket> dataSocket_;
    QPointer<QTcpSocket> activeSocket_;
    // The last stream, on the control or a data connection.
    QPointer<ScriptedStreamWriter> stream_;
    QTimer* chunkTimer_ = nullptr;
    QTimer* transferTimer_ = nullptr;

    QString error_;
    QByteArray greeting_;
    int chunkPauseMs_ = 30;
    int transferTimeoutMs_ = 5000;
    std::deque<Step> steps_;
    QByteArray inBuffer_;
    QList<QByteArray> lines_;
    QList<QByteArray> transcript_;
    QList<QByteArray> unscripted_;
    int connections_ = 0;

    // The reply being written, chunk by chunk; lines wait until it is done.
    QList<QByteArray> outChunks_;
    bool writing_ = false;
    bool dropAfterWrite_ = false;

    // The transfer step running; lines wait until it is done.
    std::optional<Step> transfer_;
    bool transferConnected_ = false;

    DataMode dataMode_ = DataMode::SendOnAccept;
    QByteArray dataPayload_;
    bool dataDone_ = false;
    QByteArray dataReceived_;
    Peer acceptedPeer_;

    QHostAddress portAddress_;
    quint16 portPort_ = 0;
    Peer activePeer_;
};

} // namespace twtest
