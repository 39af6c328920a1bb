// Shared ground of the compatibility suite: the local cloud (the one ctest's
// fixture started, or one of its own when run by hand), the official client
// from the build folder, SQL as the database owner, the mail folder, and
// waiting for events.
'use strict';

const { execFile } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { promisify } = require('node:util');

const run = promisify(execFile);
const root = path.resolve(__dirname, '..', '..', '..');
const build = process.env.HORTANA_BUILD_DIR || path.join(root, 'build');

// The pinned packages scripts/setup installed into <build>/compat.
function load(name) {
  const base = process.env.HORTANA_COMPAT_DIR || path.join(build, 'compat');
  try {
    return require(require.resolve(name, { paths: [base] }));
  } catch (error) {
    throw new Error(`${name} is not installed in ${base}: run scripts/setup (${error.message})`);
  }
}

function readEnv(file) {
  const env = {};
  for (const line of fs.readFileSync(file, 'utf8').split('\n')) {
    const at = line.indexOf('=');
    if (at > 0) env[line.slice(0, at)] = line.slice(at + 1).trim();
  }
  return env;
}

// The fixture's cloud under ctest; by hand, a cloud in <build>/compat-cloud
// that stop() ends again.
async function startCloud() {
  const devCloud = path.join(root, 'scripts', 'dev-cloud');
  let envFile = process.env.HORTANA_CLOUD_ENV_FILE;
  let owned = null;
  if (!envFile) {
    owned = path.join(build, 'compat-cloud');
    const server = process.env.HORTANA_CLOUD_SERVER || path.join(build, 'bin', 'hortana-cloud');
    await run(devCloud, ['start', '--data', owned, '--server', server]);
    envFile = path.join(owned, 'env');
  }
  const env = readEnv(envFile);
  const dataDir = path.dirname(envFile);
  return {
    url: env.HORTANA_CLOUD_URL,
    anonKey: env.HORTANA_CLOUD_ANON_KEY,
    serviceKey: env.HORTANA_CLOUD_SERVICE_KEY,
    mailDir: env.HORTANA_CLOUD_MAIL_DIR,
    // Runs a SQL file as the database owner.
    async applySql(file) {
      await run('psql', ['-h', '127.0.0.1', '-p', fs.readFileSync(path.join(dataDir, 'pg.port'), 'utf8').trim(),
        '-U', 'postgres', '-d', 'hortana', '-q', '-v', 'ON_ERROR_STOP=1', '-f', file], {
        env: { ...process.env, PGPASSWORD: fs.readFileSync(path.join(dataDir, 'pg-password'), 'utf8').trim() },
      });
    },
    async stop() {
      if (owned) await run(devCloud, ['stop', '--data', owned]);
    },
  };
}

// An official client of `cloud` speaking realtime protocol `vsn`, as an
// application in Node.js sets one up.
function client(cloud, vsn) {
  const { createClient } = load('@supabase/supabase-js');
  return createClient(cloud.url, cloud.anonKey, {
    auth: { persistSession: false, autoRefreshToken: false, detectSessionInUrl: false },
    realtime: { transport: load('ws'), vsn },
  });
}

// The code of the newest confirmation mail to `email`.
function mailedCode(cloud, email) {
  const names = fs.readdirSync(cloud.mailDir).filter((name) => name.endsWith('.eml')).sort().reverse();
  for (const name of names) {
    const text = fs.readFileSync(path.join(cloud.mailDir, name), 'utf8');
    if (text.includes(`To: ${email}\r\n`)) {
      const code = /^X-Hortana-Code: (\S+)/m.exec(text);
      if (code) return code[1];
    }
  }
  throw new Error(`no mail to ${email} in ${cloud.mailDir}`);
}

// Resolves once `test()` holds, checking as events arrive; rejects after `ms`.
function until(test, ms = 5000, what = 'the awaited event') {
  return new Promise((resolve, reject) => {
    const started = Date.now();
    const check = () => {
      if (test()) return resolve();
      if (Date.now() - started > ms) return reject(new Error(`timed out waiting for ${what}`));
      setTimeout(check, 5);
    };
    check();
  });
}

// Subscribes `channel`; resolves on SUBSCRIBED, rejects with the status otherwise.
function subscribed(channel) {
  return new Promise((resolve, reject) => {
    channel.subscribe((status, error) => {
      if (status === 'SUBSCRIBED') resolve(channel);
      else reject(new Error(`subscribe ended in ${status}${error ? `: ${error.message}` : ''}`));
    });
  });
}

module.exports = { load, startCloud, client, mailedCode, until, subscribed };
