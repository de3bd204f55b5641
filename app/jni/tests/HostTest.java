import com.pennoria.bridge.EngineAndroidBridgeAPI;
import com.pennoria.bridge.OverrideEngineActivity;
import com.tivra.runtime.Runtime;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.security.SecureRandom;
import java.util.ArrayList;
import java.util.Base64;
import java.util.List;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import javax.crypto.Cipher;
import javax.crypto.SecretKeyFactory;
import javax.crypto.spec.IvParameterSpec;
import javax.crypto.spec.PBEKeySpec;
import javax.crypto.spec.SecretKeySpec;

/** A small host app on the desktop JVM: plays one entry of the stand-in game through the real bridge. */
public final class HostTest extends OverrideEngineActivity {
    static final String USER = "3f2b8c1e-5d47-4a96-b0e3-7c19d2f6a845";
    static final String ENTRY = "a81d6e40-92bc-4f37-8d05-e6c3b7194f2a";
    static final String GAME = "standintivra3prime";

    final List<String> calls = new ArrayList<>();
    String objectName;
    EngineAndroidBridgeAPI proxy;
    String startRequest;
    String score;
    int announcementArguments;

    @Override
    public void setEngineReady(String containerInfo, String versions, String objectName, String ldKey, String sdKey,
            String rdKey, EngineAndroidBridgeAPI proxy) {
        calls.add("setEngineReady");
        this.objectName = objectName;
        this.proxy = proxy;
        announcementArguments = proxy == null ? 6 : 7;
        check(ldKey.equals("loadGame") && sdKey.equals("startGameReady") && rdKey.equals("reset"), "message names");
    }

    @Override
    public void startGame(String startGame) {
        calls.add("startGame");
        startRequest = startGame;
    }

    @Override
    public void scoreUpdate(String scoreString) {
        calls.add("scoreUpdate");
        score = scoreString;
    }

    @Override
    public void gameReady() {
        calls.add("gameReady");
    }

    @Override
    public void setLoadScreenProgress(float progress, String description) {
        check(progress >= 0.01f && progress <= 1f, "load progress " + progress);
    }

    @Override
    public void returnToContainer() {
        calls.add("returnToContainer");
    }

    @Override
    public void containerError(String errorString, boolean showNativeDialog) {
        calls.add("containerError " + errorString);
    }

    static void check(boolean condition, String what) {
        if (!condition) {
            throw new AssertionError(what);
        }
    }

    // The host's own key derivation and envelope, written apart from the runtime's.
    static String deriveKey(String first, String second) {
        int[] primes = new int[100];
        for (int n = 2, found = 0; found < 100; ++n) {
            boolean prime = true;
            for (int d = 2; d * d <= n; ++d) {
                prime &= n % d != 0;
            }
            if (prime) {
                primes[found++] = n;
            }
        }
        String[] a = first.split("-");
        String[] b = second.split("-");
        StringBuilder key = new StringBuilder();
        for (int g = 0; g < 5; ++g) {
            StringBuilder group = new StringBuilder();
            for (int r = 0; group.length() < a[g].length(); ++r) {
                group.append(a[g].charAt(primes[10 * r + g] % a[g].length()));
                if (group.length() < a[g].length()) {
                    group.append(b[g].charAt(primes[10 * r + g + 5] % b[g].length()));
                }
            }
            key.append(g == 0 ? "" : "-").append(group);
        }
        return key.toString();
    }

    static byte[] aes(int mode, String key, byte[] salt, byte[] iv, byte[] data) throws Exception {
        SecretKeyFactory factory = SecretKeyFactory.getInstance("PBKDF2WithHmacSHA1");
        byte[] secret = factory.generateSecret(new PBEKeySpec(key.toCharArray(), salt, 100, 256)).getEncoded();
        Cipher cipher = Cipher.getInstance("AES/CBC/PKCS5Padding");
        cipher.init(mode, new SecretKeySpec(secret, "AES"), new IvParameterSpec(iv));
        return cipher.doFinal(data);
    }

    static String member(String json, String name) {
        Matcher m = Pattern.compile("\"" + name + "\":\"([^\"]*)\"").matcher(json);
        check(m.find(), "no " + name + " in " + json);
        return m.group(1);
    }

    static String unseal(String message, String key) throws Exception {
        String envelope = new String(Base64.getDecoder().decode(message), StandardCharsets.UTF_8);
        Base64.Decoder d = Base64.getDecoder();
        return new String(aes(Cipher.DECRYPT_MODE, key, d.decode(member(envelope, "salt")),
                d.decode(member(envelope, "iv")), d.decode(member(envelope, "data"))), StandardCharsets.UTF_8);
    }

    static String seal(String text, String key) throws Exception {
        SecureRandom random = new SecureRandom();
        byte[] salt = new byte[16];
        byte[] iv = new byte[16];
        random.nextBytes(salt);
        random.nextBytes(iv);
        byte[] data = aes(Cipher.ENCRYPT_MODE, key, salt, iv, text.getBytes(StandardCharsets.UTF_8));
        Base64.Encoder e = Base64.getEncoder();
        String envelope = "{\"data\":\"" + e.encodeToString(data) + "\",\"iv\":\"" + e.encodeToString(iv)
                + "\",\"salt\":\"" + e.encodeToString(salt) + "\",\"version\":1}";
        return e.encodeToString(envelope.getBytes(StandardCharsets.UTF_8));
    }

    static String b64(String text) {
        return Base64.getEncoder().encodeToString(text.getBytes(StandardCharsets.UTF_8));
    }

    void until(String call, int seconds) {
        for (int frame = 0; !calls.contains(call); frame += 6) {
            check(frame < seconds * 60, "no " + call + " within " + seconds + " s; calls: " + calls);
            Runtime.step(6);
        }
    }

    public static void main(String[] args) throws Exception {
        System.loadLibrary(args.length > 0 ? args[0] : "tivra_runtime");
        HostTest host = new HostTest();
        OverrideEngineActivity.instance = host;
        Path data = Files.createTempDirectory("tivra-java-host");
        Runtime.start(data.toString(), 540, 1170, 1);
        host.until("setEngineReady", 5);
        check(host.announcementArguments == 7, "the announcement's proxy");
        check(host.proxy.getDailyRewardFutureTime().isEmpty(), "the proxy answers");
        Runtime.step(60);

        String key = deriveKey(USER, ENTRY);
        Runtime.sendMessage(host.objectName, "loadGame", b64("{\"gameName\":\"" + GAME + "\",\"gameId\":\"1\","
                + "\"applicationVersionId\":\"1\",\"deviceNativeId\":\"d\",\"authToken\":\"t\","
                + "\"apiHostname\":\"localhost\"}"));
        Runtime.sendMessage(host.objectName, "provideJoinRecord", b64("{\"gameName\":\"" + GAME + "\","
                + "\"joinRecord\":{},\"userId\":\"" + USER + "\",\"zorwickId\":\"1\",\"entryFee\":\"0\","
                + "\"tournamentId\":\"1\",\"tournamentInstanceId\":\"1\",\"tournamentInstanceEntryId\":\"" + ENTRY
                + "\"}"));
        host.until("startGame", 10);
        check(unseal(host.startRequest, key).matches("\\d\\d:\\d\\d"), "the start request is a short time");
        Runtime.sendMessage(host.objectName, "startGameReady",
                seal("{\"startRecord\":{\"Seed\":12345},\"scores\":{\"daily\":0,\"allTime\":0}}", key));
        host.until("returnToContainer", 10);
        String record = unseal(member(host.score, "score"), key);
        check(record.matches("\\{\"score\":\\d+,\"aborted\":\"False\",\"final\":\"True\"\\}"), "score " + record);
        check(member(host.score, "final").equals("True"), "final");
        check(host.calls.indexOf("gameReady") < host.calls.indexOf("scoreUpdate"), "order " + host.calls);
        for (String call : host.calls) {
            check(!call.startsWith("containerError"), call);
        }
        Runtime.stop();
        System.out.println("the Java host played one entry: " + record);
    }
}
